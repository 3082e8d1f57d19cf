// The bot plays a timed run in the browser: the page must end it with a report and show no error on the way.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const h = require('./lib/harness');

const kSeconds = Number(process.env.HH_WEB_SECONDS || 120);

test(`the bot plays ${kSeconds} s with no error in the page`, { timeout: (kSeconds * 5 + 300) * 1000 }, async (t) => {
  await h.withBrowser(async ({ server, browser }) => {
    const { page, errors, warnings } = await h.newPage(browser);
    const report = await h.runToReport(page, server, `autoplay&seed=1&seconds=${kSeconds}`,
                                       (kSeconds * 5 + 120) * 1000, errors);
    const facts = await h.pageFacts(page);
    const screenshot = h.outPath('autoplay.png');
    await page.screenshot({ path: screenshot });
    fs.writeFileSync(h.outPath('autoplay-report.json'), `${JSON.stringify(report, null, 2)}\n`);
    h.recordFigure('first_frame_ms', Math.round(facts.firstFrameMs));
    h.recordFigure('autoplay_frames', report.frames);
    t.diagnostic(`first frame after ${Math.round(facts.firstFrameMs)} ms; ${report.frames} frames; ` +
                 `screenshot ${screenshot}`);

    h.reportWarnings(t, 'autoplay', warnings);
    assert.deepEqual(errors, [], 'the page logged errors');
    assert.deepEqual(facts.errors, [], 'the page listed errors of its own');
    assert.equal(report.errors, 0, 'the run report counts errors');
    assert.ok(report.game_time >= kSeconds - 0.1, `the run ended at ${report.game_time} s, before ${kSeconds} s`);
    assert.ok(report.frames > 0, 'the run drew no frame');
    assert.ok(facts.firstFrameMs > 0, 'the page never said when it drew its first frame');
  });
});
