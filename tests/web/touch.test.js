// A finger dragged across the screen steers the player, as on a phone: real touch events through the DevTools
// protocol, on a portrait phone viewport with touch.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const h = require('./lib/harness');

// The state once it is newer than `frames` and shows the player (null while no player is in the scene).
async function waitForState(page, frames, timeoutMs) {
  try {
    await page.waitForFunction((after) => window.haulheroState && window.haulheroState.frames > after &&
                                          window.haulheroState.player,
                               { timeout: timeoutMs, polling: 100 }, frames);
  } catch (error) {
    const state = await page.evaluate(() => window.haulheroState).catch(() => undefined);
    throw new Error(`no newer haulheroState with a player after frame ${frames} within ${timeoutMs / 1000} s: ` +
                    `${JSON.stringify(state)}`);
  }
  return page.evaluate(() => window.haulheroState);
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

test('a touch drag moves the player', { timeout: 300000 }, async (t) => {
  await h.withBrowser(async ({ server, browser }) => {
    const { page, errors, warnings } = await h.newPage(browser);
    await page.goto(h.pageUrl(server, 'seed=1&seconds=600'), { waitUntil: 'load', timeout: 120000 });
    await h.waitForStatus(page, ['running'], 120000, errors);
    // Let the game settle (the first frames drop the player on the ground), then note where the player stands.
    let state = await waitForState(page, 0, 60000);
    await sleep(1500);
    state = await waitForState(page, state.frames, 30000);
    const before = state.player;

    const cdp = await page.createCDPSession();
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
    const start = { x: h.kPhone.width / 2, y: h.kPhone.height * 0.7 };
    await touch('touchStart', start.x, start.y);
    for (let step = 1; step <= 10; ++step) {
      await touch('touchMove', start.x + step * 8, start.y - step * 6);
      await sleep(30);
    }
    for (let held = 0; held < 20; ++held) {  // hold the finger still for 2 s, off the centre
      await touch('touchMove', start.x + 80 + (held % 2), start.y - 60);
      await sleep(100);
    }
    await page.screenshot({ path: h.outPath('touch.png') });
    await touch('touchEnd');
    state = await waitForState(page, (await page.evaluate(() => window.haulheroState.frames)), 30000);
    const after = state.player;
    const moved = Math.hypot(after.x - before.x, after.z - before.z);
    t.diagnostic(`player from (${before.x.toFixed(2)}, ${before.z.toFixed(2)}) to ` +
                 `(${after.x.toFixed(2)}, ${after.z.toFixed(2)}): ${moved.toFixed(2)} m`);

    assert.ok(moved > 0.5, `the drag moved the player ${moved.toFixed(2)} m`);
    h.reportWarnings(t, 'touch', warnings);
    assert.deepEqual(errors, [], 'the page logged errors');
  });
});
