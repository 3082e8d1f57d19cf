// What every browser test shares: the page under test served from 127.0.0.1, Debian's Chromium headless with
// WebGL2 on SwiftShader, a fresh profile per browser, and every error the page shows collected.
//
// Environment:
//   HH_WEB_DIR       the folder holding the page (default: build/web/bin of this checkout)
//   HH_WEB_PAGE      the page's file in it (default: haulhero.html)
//   HH_WEB_OUT       where screenshots, reports and figures go (default: build/web-test)
//   HH_CHROMIUM      the browser (default: /usr/bin/chromium)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('./server');

const kRoot = path.resolve(__dirname, '..', '..', '..');
const kChromium = process.env.HH_CHROMIUM || '/usr/bin/chromium';
const kPageDir = path.resolve(process.env.HH_WEB_DIR || path.join(kRoot, 'build', 'web', 'bin'));
const kPage = process.env.HH_WEB_PAGE || 'haulhero.html';
const kOut = path.resolve(process.env.HH_WEB_OUT || path.join(kRoot, 'build', 'web-test'));
// A phone held upright: 360×640 CSS pixels at twice the density, with touch.
const kPhone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const kWebGlError = /^WebGL: (INVALID_|OUT_OF_MEMORY|CONTEXT_LOST)/;

function loadPuppeteer() {
  try {
    return require('puppeteer-core');
  } catch (error) {
    throw new Error(`puppeteer-core is not installed in ${path.join(__dirname, '..', 'node_modules')}: ` +
                    `run scripts/deps web (${error.message})`);
  }
}

function checkPage() {
  const page = path.join(kPageDir, kPage);
  if (!fs.existsSync(page)) throw new Error(`${page} does not exist: build it with scripts/web`);
  if (!fs.existsSync(kChromium)) throw new Error(`${kChromium} does not exist: run scripts/deps web`);
  fs.mkdirSync(kOut, { recursive: true });
}

/** Starts Chromium with its own empty profile; a failed start is tried once more, then named. */
async function launchBrowser() {
  const puppeteer = loadPuppeteer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hh-chromium-'));
  const options = {
    executablePath: kChromium,
    headless: true,
    userDataDir: profile,
    timeout: 60000,
    protocolTimeout: 600000,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--no-sandbox', '--disable-dev-shm-usage', '--no-first-run', '--no-default-browser-check', '--mute-audio',
      // A page in the background would be throttled; every test page is the only one in front.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
    ],
  };
  let browser;
  try {
    browser = await puppeteer.launch(options);
  } catch (first) {
    try {
      browser = await puppeteer.launch(options);
    } catch (second) {
      fs.rmSync(profile, { recursive: true, force: true });
      throw new Error(`${kChromium} did not start twice: ${first.message} / ${second.message}`);
    }
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/**
 * A page in `browser` that records every console error, uncaught exception and failed request in `errors`, and the
 * console's warnings (WebGL's complaints among them) in `warnings`.
 */
async function newPage(browser, viewport = kPhone) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  const warnings = [];
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error') errors.push(`console: ${text}`);
    // Chromium reports a GL call that failed as a warning; it is an error all the same (that draw or upload did nothing).
    else if (kWebGlError.test(text)) errors.push(`console: ${text}`);
    else if (message.type() === 'warn' || message.type() === 'warning') warnings.push(text);
  });
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => {
    errors.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  return { page, errors, warnings };
}

/** Tells the test's output how many warnings the page gave, with the first few, and keeps them all in a file. */
function reportWarnings(t, name, warnings) {
  fs.writeFileSync(outPath(`${name}-warnings.txt`), warnings.map((line) => `${line}\n`).join(''));
  if (warnings.length === 0) return;
  t.diagnostic(`${warnings.length} console warnings (all in ${outPath(`${name}-warnings.txt`)}); the first: ` +
               warnings.slice(0, 3).join(' | '));
}

function pageUrl(server, query) {
  return `${server.url}/${kPage}${query ? `?${query}` : ''}`;
}

/** The page's own account of itself, for error messages. */
async function pageFacts(page) {
  return page.evaluate(() => ({
    status: window.haulheroStatus,
    errors: window.haulheroErrors,
    firstFrameMs: window.haulheroFirstFrameMs,
  })).catch((error) => ({ unreadable: error.message }));
}

/** Waits until `window.haulheroStatus` is one of `statuses`; fails naming what the page showed instead. */
async function waitForStatus(page, statuses, timeoutMs, errors) {
  try {
    await page.waitForFunction((wanted) => wanted.includes(window.haulheroStatus) ||
                                           window.haulheroStatus === 'error',
                               { timeout: timeoutMs, polling: 250 }, statuses);
  } catch (error) {
    const facts = await pageFacts(page);
    throw new Error(`the page did not reach ${statuses.join('/')} within ${timeoutMs / 1000} s: ` +
                    `${JSON.stringify(facts)}; errors: ${JSON.stringify(errors)}`);
  }
  const facts = await pageFacts(page);
  if (facts.status === 'error') {
    throw new Error(`the page stopped on an error: ${JSON.stringify(facts)}; errors: ${JSON.stringify(errors)}`);
  }
  return facts;
}

/** Opens the page with `query` and waits for its run report (a timed run's end). */
async function runToReport(page, server, query, timeoutMs, errors) {
  await page.goto(pageUrl(server, query), { waitUntil: 'load', timeout: 120000 });
  await waitForStatus(page, ['done'], timeoutMs, errors);
  return page.evaluate(() => window.haulheroReport);
}

/** Keeps a figure for the closing note: build/web-test/figures.json gathers them across tests. */
function recordFigure(name, value) {
  const file = path.join(kOut, 'figures.json');
  let figures = {};
  try { figures = JSON.parse(fs.readFileSync(file, 'utf8')); } catch { /* first figure */ }
  figures[name] = value;
  fs.writeFileSync(file, `${JSON.stringify(figures, null, 2)}\n`);
}

function outPath(name) {
  return path.join(kOut, name);
}

/** Serves the page and starts a browser for one test; `body` gets { server, browser }; both end after it. */
async function withBrowser(body) {
  checkPage();
  const server = await serve(kPageDir);
  let browser;
  try {
    browser = await launchBrowser();
    return await body({ server, browser });
  } finally {
    if (browser) await browser.close();
    await server.close();
  }
}

module.exports = {
  kPhone, newPage, pageUrl, waitForStatus, runToReport, recordFigure, outPath, withBrowser, pageFacts, reportWarnings,
};
