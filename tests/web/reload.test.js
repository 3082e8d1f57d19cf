// Progress lives in IndexedDB: loading the page again starts where the last run stopped, not from a fresh save.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const h = require('./lib/harness');

const kPlaySeconds = Number(process.env.HH_WEB_RELOAD_SECONDS || 40);

// Level first, then strength: the order in which progress can only grow.
function progress(report) {
  return [report.level ?? 0, report.strength ?? 0];
}
function compare(a, b) {
  return a[0] !== b[0] ? a[0] - b[0] : a[1] - b[1];
}

test('a reload keeps the progress of the run before it', { timeout: (kPlaySeconds * 5 + 400) * 1000 }, async (t) => {
  await h.withBrowser(async ({ server, browser }) => {
    const { page, errors, warnings } = await h.newPage(browser);
    const fresh = await h.runToReport(page, server, 'seconds=2', 120000, errors);
    const played = await h.runToReport(page, server, `autoplay&seed=1&seconds=${kPlaySeconds}`,
                                       (kPlaySeconds * 5 + 120) * 1000, errors);
    const again = await h.runToReport(page, server, 'seconds=2', 120000, errors);
    t.diagnostic(`fresh ${progress(fresh)}, after ${kPlaySeconds} s of play ${progress(played)}, ` +
                 `after a reload ${progress(again)}`);

    assert.ok(compare(progress(played), progress(fresh)) > 0,
              `the bot made no progress in ${kPlaySeconds} s (${progress(fresh)} → ${progress(played)})`);
    assert.ok(compare(progress(again), progress(played)) >= 0,
              `the reload lost progress: ${progress(played)} → ${progress(again)}`);
    h.reportWarnings(t, 'reload', warnings);
    assert.deepEqual(errors, [], 'the page logged errors');
  });
});
