// Plays the browser build in Debian's headless Chromium as a phone would: a portrait viewport
// with touch, a tap on PLAY, the level-1 bot's steps as touch events, a look at the canvas, and
// a reload that must still show the coins earned. Prints the figures and exits non-zero on the
// first thing that goes wrong.
//   node play.mjs URL
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { inflateSync } from 'node:zlib';
import fs from 'node:fs';

const url = process.argv[2];
const executablePath = process.env.WISP_CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();

// A 9:16 portrait phone screen: one CSS pixel is three pixels of the game's 1080×1920 screen.
const viewport = { width: 360, height: 640 };
const toPage = (x, y) => ({ x: x / 3, y: viewport.height - y / 3 });
const kPlayButton = toPage(540, 420);

function fail(why) {
  console.error(`test-web: ${why}`);
  process.exit(1);
}

// Counts the colours of a PNG screenshot (8-bit RGB or RGBA, no interlace): a blank canvas has one.
function distinctColours(png) {
  let at = 8, width = 0, channels = 0;
  const idat = [];
  while (at < png.length) {
    const len = png.readUInt32BE(at), type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') { width = body.readUInt32BE(0); channels = body[9] === 6 ? 4 : 3; }
    if (type === 'IDAT') idat.push(body);
    at += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels + 1;
  const rows = raw.length / stride;
  const prev = Buffer.alloc(stride - 1), cur = Buffer.alloc(stride - 1);
  const seen = new Set();
  for (let r = 0; r < rows; r++) {
    const filter = raw[r * stride];
    for (let i = 0; i < stride - 1; i++) {
      const x = raw[r * stride + 1 + i];
      const a = i >= channels ? cur[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = x;
      if (filter === 1) v = x + a;
      else if (filter === 2) v = x + b;
      else if (filter === 3) v = x + ((a + b) >> 1);
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v = x + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
      }
      cur[i] = v & 255;
    }
    for (let i = 0; i + 2 < stride - 1; i += channels) seen.add((cur[i] << 16) | (cur[i + 1] << 8) | cur[i + 2]);
    cur.copy(prev);
  }
  return seen.size;
}

const args = ['--headless=new', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
const profile = fs.mkdtempSync('/tmp/wisp-chromium-');
const context = await chromium.launchPersistentContext(profile, {
  executablePath, headless: true, args, viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
});
const page = context.pages()[0] || await context.newPage();
const lines = [];
const waiters = [];
page.on('console', (m) => {
  const text = m.text();
  lines.push(text);
  if (process.env.WISP_WEB_VERBOSE) console.log(`  page: ${text}`);
  for (const w of waiters.slice()) if (text.includes(w.text)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(); }
});
page.on('pageerror', (e) => fail(`the page threw: ${e.message}`));
const waitFor = (text, seconds) => lines.some((l) => l.includes(text)) ? Promise.resolve() :
  new Promise((resolve, reject) => {
    waiters.push({ text, resolve });
    setTimeout(() => reject(new Error(`no "${text}" on the console within ${seconds} s`)), seconds * 1000);
  });
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));
const cdp = await context.newCDPSession(page);
const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
  { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });

try {
  const started = Date.now();
  await page.goto(url);
  await waitFor('Levels/Level_001', 30);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const firstFrame = (Date.now() - started) / 1000;
  console.log(`test-web: first frame of the menu ${firstFrame.toFixed(2)} s after navigation`);

  await sleep(0.5);
  await page.touchscreen.tap(kPlayButton.x, kPlayButton.y);
  await waitFor('OnGameStarted_1', 10);
  console.log('test-web: a touch on PLAY started the level');

  // The level-1 bot, its frames at 60 a second: tap the ball, then hold the stick forward.
  const ball = toPage(540, 700), stick = toPage(540, 820);
  await sleep(20 / 60);
  await touch('touchStart', ball); await sleep(2 / 60); await touch('touchEnd');
  await sleep(38 / 60);
  await touch('touchStart', ball); await sleep(2 / 60);
  await touch('touchMove', stick);
  // Held until the ball is home, as a player would: a slow software renderer draws fewer frames.
  const won = waitFor('OnGameFinishedTrue', 40);
  let home = false;
  won.then(() => { home = true; }, () => {});
  while (!home && !lines.some((l) => l.includes('OnGameFinishedFalse'))) {
    await sleep(8 / 60);
    await touch('touchMove', stick);
    if (Date.now() - started > 120000) break;
  }
  await touch('touchEnd');
  await won;
  console.log('test-web: the level was won with touches');

  const shot = await page.screenshot({ type: 'png' });
  const colours = distinctColours(shot);
  if (colours < 50) fail(`the canvas shows ${colours} colours: it looks blank`);
  fs.writeFileSync(process.env.WISP_WEB_SHOT || '/tmp/wisp-web.png', shot);
  console.log(`test-web: the canvas shows ${colours} colours`);

  await sleep(3);  // the coin credit and its save to the page's database
  lines.length = 0;
  await page.goto(url + (url.includes('?') ? '&' : '?') + 'arg=--dump-prefs');
  await waitFor('Levels/Level_001', 30);
  const coins = lines.map((l) => /^CurrentCoins=(\d+)/.exec(l)).find(Boolean);
  if (!coins || Number(coins[1]) <= 0) fail(`after a reload the balance is gone (${coins ? coins[0] : 'no CurrentCoins'})`);
  console.log(`test-web: after a reload the balance is still there (${coins[0]})`);
} catch (e) {
  fail(e.message + '\n' + lines.slice(-20).join('\n'));
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
