// The browser tests: the web build in Debian's headless chromium (software WebGL), served from
// 127.0.0.1 by host/web/serve.mjs, driven by puppeteer-core. One scenario per run:
//   node browser.mjs SCENARIO    with QM_WEB_DIR (build/web) and, for "frame", QM_DESKTOP (the game)
// Every wait is on the game's own frame counter or on a log line, with a generous deadline.
import {spawn, execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = process.env.QM_WEB_DIR;
const chromium = process.env.QM_CHROMIUM || '/usr/bin/chromium';
// The pinned run of the tests: the floor-1 win of the built-in player.
const kSeed = 3;
const kClock = 1798100000;
// Software WebGL manages about 30 frames a second here; a 2-core CI machine fewer.
const kDeadlineMs = 240000;
const kViewport = {width: 900, height: 480, deviceScaleFactor: 1};
// A phone held sideways: a touch screen of 844 x 390 points at three pixels a point.
const kPhone = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true};
// The frame compared with the desktop's: the built-in player mid-battle on the first floor.
const kShotFrame = 900;
// GLES on llvmpipe and WebGL on SwiftShader round blends and scaled sprites a little differently:
// no channel of any pixel may differ by more than kTolerance, and no more than kLooseShare of the
// pixels by more than kCloseTolerance.
const kTolerance = 6;
const kCloseTolerance = 2;
const kLooseShare = 0.01;

function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

async function startServer() {
  const server = spawn(process.execPath, [join(here, '../../host/web/serve.mjs'), webDir, '127.0.0.1:0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const address = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = text.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) resolve(match[1]);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  let stopped = null;
  const stop = () => {
    stopped ??= new Promise((resolve) => {
      if (server.exitCode !== null) return resolve();
      server.once('exit', resolve);
      server.kill();
    });
    return stopped;
  };
  return {address, stop};
}

async function openBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'quillmoor-chromium-'));
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
                '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to start as root; nowhere else is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});
  return {browser, close: async () => { await browser.close(); rmSync(profile, {recursive: true, force: true}); }};
}

// A page whose console is collected: log lines, and every error the page reports.
async function openPage(browser, viewport = kViewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const lines = [];
  const errors = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`${request.url()}: ${request.failure()?.errorText}`));
  return {page, lines, errors};
}

async function waitFor(what, test, deadlineMs = kDeadlineMs) {
  const until = Date.now() + deadlineMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) fail(`no ${what} within ${deadlineMs / 1000} s`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const frameOf = (page) => page.evaluate(() => (window.quillmoor ? window.quillmoor.frame : 0));
const waitForLine = (view, text) => waitFor(`"${text}" on the console`, () => view.lines.some((l) => l.includes(text)));
async function waitForFrames(page, count) {
  const start = await frameOf(page);
  await waitFor(`${count} more frames`, async () => (await frameOf(page)) >= start + count);
}
// Where the running scene shows a named node, in page pixels; null while it shows none.
async function whereIs(page, name) {
  const at = await page.evaluate((n) => Module.ccall('qm_page_where', 'string', ['string'], [n]), name);
  if (!at) return null;
  const [x, y] = at.split(' ').map(Number);
  return {x, y};
}

function noErrors(view) {
  if (view.errors.length) fail(`the page reported errors:\n  ${view.errors.join('\n  ')}`);
}

const scenarios = {
  // On a phone-sized touch screen the page loads cleanly, reaches the title, and a tap (a touch)
  // starts the first floor. Also says how much the page downloaded and how long it took.
  async title({browser, address}) {
    const view = await openPage(browser, kPhone);
    const network = await view.page.createCDPSession();
    await network.send('Network.enable');
    let downloaded = 0;
    network.on('Network.loadingFinished', (event) => { downloaded += event.encodedDataLength; });
    const started = Date.now();
    await view.page.goto(address);
    await waitFor('first frame', async () => (await frameOf(view.page)) >= 1);
    const firstFrameMs = Date.now() - started;
    const start = await waitFor('title with its start button', () => whereIs(view.page, 'start'));
    const titleMs = Date.now() - started;
    console.log(`first frame after ${firstFrameMs} ms, the title after ${titleMs} ms (frame ${await frameOf(view.page)}); ` +
                `${downloaded} bytes downloaded`);
    // A ratio of 3 draws at 2: past that the pictures only stretch while each frame costs more.
    const canvas = await view.page.evaluate(() => {
      const c = document.querySelector('#canvas');
      return {width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight};
    });
    if (canvas.width > canvas.cssWidth * 2 + 1 || canvas.height > canvas.cssHeight * 2 + 1)
      fail(`the canvas draws ${canvas.width}x${canvas.height} pixels on ${canvas.cssWidth}x${canvas.cssHeight} points`);
    await view.page.touchscreen.tap(start.x, start.y);
    // Floors count from 0 in the game's events: "S,ch0" is the first floor starting.
    await waitForLine(view, 'S,ch0');
    noErrors(view);
  },

  // The built-in player wins the first floor (the second, "S,ch1", starts), and the win is kept:
  // after a reload the next floor starts, not the first.
  // The first two writes into IndexedDB fail as on a full disk: the game says so, tries again, and
  // the save still arrives.
  async reload({browser, address}) {
    const view = await openPage(browser);
    await view.page.evaluateOnNewDocument(() => {
      if (sessionStorage.getItem('quillmoor-test-failed')) return;
      sessionStorage.setItem('quillmoor-test-failed', '1');
      let failures = 2;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (failures-- > 0) throw new DOMException('the disk is full (test)', 'QuotaExceededError');
        return put.apply(this, args);
      };
    });
    await view.page.goto(`${address}?autoplay&seed=${kSeed}&clock=${kClock}`);
    await waitForLine(view, 'writing the save back failed');
    await waitForLine(view, 'the save is written back after');
    await waitForLine(view, 'S,ch0');
    await waitForLine(view, 'S,ch1');
    // The win was saved before the next floor began; let the write-back into IndexedDB finish.
    await waitForFrames(view.page, 30);
    view.lines.length = 0;
    await view.page.reload();
    await waitForLine(view, 'S,ch1');
    if (view.lines.some((l) => l.includes('S,ch0'))) fail('after the reload the first floor started again');
    noErrors(view);
  },

  // A battle frame drawn in the browser matches the desktop's headless screenshot of the same
  // pinned run and frame: every channel of every pixel within kTolerance.
  async frame({browser, address}) {
    const frames = Number(process.env.QM_SHOT_FRAME || kShotFrame);
    const folder = mkdtempSync(join(tmpdir(), 'quillmoor-frame-'));
    try {
      const desktopShot = join(folder, 'desktop.png');
      execFileSync(process.env.QM_DESKTOP, ['--headless', '--autoplay', '--size', `${kViewport.width}x${kViewport.height}`,
        '--seed', String(kSeed), '--clock', String(kClock), '--frames', String(frames), '--screenshot', desktopShot,
        '--data-dir', join(folder, 'data')],
        {env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'}, stdio: 'inherit'});
      const view = await openPage(browser);
      await view.page.goto(`${address}?autoplay&seed=${kSeed}&clock=${kClock}&shot=${frames}`);
      await waitFor(`frame ${frames} from the page`, () => view.page.evaluate(() => !!window.quillmoor.shot));
      const png = readFileSync(desktopShot).toString('base64');
      const result = await view.page.evaluate(async (data, close) => {
        const shot = window.quillmoor.shot;
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const desktop = context.getImageData(0, 0, image.width, image.height).data;
        if (image.width !== shot.width || image.height !== shot.height)
          return {size: `${shot.width}x${shot.height} against ${image.width}x${image.height}`};
        // Both top row first (the renderer turns GL's rows round).
        let worst = 0, off = 0;
        const histogram = new Array(256).fill(0);
        for (let y = 0; y < shot.height; ++y) {
          const from = y * shot.width * 4;
          const to = from;
          for (let x = 0; x < shot.width; ++x) {
            let pixel = 0;
            for (let c = 0; c < 3; ++c) pixel = Math.max(pixel, Math.abs(shot.rgba[from + x * 4 + c] - desktop[to + x * 4 + c]));
            histogram[pixel] += 1;
            worst = Math.max(worst, pixel);
            if (pixel > close) off += 1;
          }
        }
        // The browser's frame as a picture, for a person to look at.
        const picture = context.createImageData(shot.width, shot.height);
        picture.data.set(shot.rgba);
        context.putImageData(picture, 0, 0);
        return {worst, off, total: shot.width * shot.height, histogram, picture: canvas.toDataURL('image/png')};
      }, png, kCloseTolerance);
      if (result.size) fail(`the frames differ in size: ${result.size}`);
      if (process.env.QM_FRAME_OUT) {
        writeFileSync(join(process.env.QM_FRAME_OUT, 'browser.png'), Buffer.from(result.picture.split(',')[1], 'base64'));
        writeFileSync(join(process.env.QM_FRAME_OUT, 'desktop.png'), readFileSync(desktopShot));
      }
      console.log(`frame ${frames}: worst channel difference ${result.worst}; pixels by difference: ` +
                  result.histogram.map((n, d) => (n ? `${d}:${n}` : '')).filter(Boolean).join(' '));
      if (result.worst > kTolerance) fail(`a channel differs by ${result.worst}, more than ${kTolerance}`);
      if (result.off > kLooseShare * result.total)
        fail(`${result.off} of ${result.total} pixels differ by more than ${kCloseTolerance} in a channel`);
      noErrors(view);
    } finally {
      rmSync(folder, {recursive: true, force: true});
    }
  },

  // Hiding the tab is the game's background: no frame runs while it is hidden; on its return the
  // battle waits behind the pause overlay, and after "continue" it goes on where it was (the
  // built-in player still wins the first floor).
  async background({browser, address}) {
    const view = await openPage(browser);
    await view.page.goto(`${address}?autoplay&seed=${kSeed}&clock=${kClock}`);
    await waitForLine(view, 'S,ch0');
    await waitForFrames(view.page, 60);
    const setHidden = (hidden) => view.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {value: h, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hiddenAt = await frameOf(view.page);
    // The page's own animation frames go on; the game's must not.
    await view.page.evaluate(() => new Promise((resolve) => {
      let left = 60;
      const tick = () => (--left > 0 ? requestAnimationFrame(tick) : resolve());
      requestAnimationFrame(tick);
    }));
    const stillAt = await frameOf(view.page);
    if (stillAt !== hiddenAt) fail(`the game ran ${stillAt - hiddenAt} frames while the page was hidden`);
    await setHidden(false);
    const resume = await waitFor('the pause overlay after the return', () => whereIs(view.page, 'pause-continue'));
    await view.page.mouse.click(resume.x, resume.y);
    await waitForLine(view, 'S,ch1');
    noErrors(view);
  },

  // After a first visit the service worker has the game: with the server gone it loads and plays.
  async offline({browser, address, server}) {
    const view = await openPage(browser);
    await view.page.goto(address);
    await view.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await waitFor('the service worker in charge', () => view.page.evaluate(() => !!navigator.serviceWorker.controller));
    await waitFor('title', () => whereIs(view.page, 'start'));
    await server.stop();
    view.errors.length = 0;
    await view.page.goto(`${address}?autoplay&seed=${kSeed}&clock=${kClock}`);
    await waitForLine(view, 'S,ch0');
    await waitForFrames(view.page, 60);
    noErrors(view);
  },
};

const name = process.argv[2];
if (!scenarios[name]) {
  console.error(`usage: node browser.mjs ${Object.keys(scenarios).join('|')}`);
  process.exit(2);
}
if (!webDir) {
  console.error('browser.mjs: QM_WEB_DIR is not set (the build/web folder; make web builds it)');
  process.exit(2);
}
const server = await startServer();
const {browser, close} = await openBrowser();
try {
  await scenarios[name]({browser, address: server.address, server});
  console.log(`${name}: passed`);
} catch (error) {
  if (!process.exitCode) console.error(`FAIL: ${error.stack || error}`);
  process.exitCode = 1;
} finally {
  await close();
  await server.stop();
}
