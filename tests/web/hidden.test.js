// A tab in the background stops the game, as a window in the background does: the page's visibility changes to
// hidden, and no frame of play is counted until it is shown again.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const h = require('./lib/harness');

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Tells the page it is hidden or shown, as the browser does when its tab goes to the background and back. The page
// stays the one in front, so the browser itself goes on drawing: a still frame count is the game's own doing.
async function setHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function frames(page) {
  return page.evaluate(() => (window.haulheroState ? window.haulheroState.frames : -1));
}

test('the game stands still while its tab is hidden', { timeout: 300000 }, async (t) => {
  await h.withBrowser(async ({ server, browser }) => {
    const { page, errors, warnings } = await h.newPage(browser);
    await page.goto(h.pageUrl(server, 'autoplay&seed=1&seconds=600'), { waitUntil: 'load', timeout: 120000 });
    await h.waitForStatus(page, ['running'], 120000, errors);
    await sleep(1000);

    await setHidden(page, true);
    await sleep(500);  // the state is renewed every quarter second: let the last one of play land
    const hiddenAt = await frames(page);
    await sleep(2500);
    const stillHidden = await frames(page);
    await setHidden(page, false);
    await sleep(2000);
    const shown = await frames(page);
    t.diagnostic(`frames: ${hiddenAt} when hidden, ${stillHidden} after 2.5 s hidden, ${shown} 2 s after shown`);

    assert.ok(hiddenAt > 0, 'the page never counted a frame');
    assert.equal(stillHidden, hiddenAt, 'frames were counted while the tab was hidden');
    assert.ok(shown > stillHidden, 'the game did not go on once the tab was shown again');
    h.reportWarnings(t, 'hidden', warnings);
    assert.deepEqual(errors, [], 'the page logged errors');
  });
});
