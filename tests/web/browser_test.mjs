// The web build in a real browser: Debian's headless Chromium (software
// WebGL 2 through SwiftShader), driven over the DevTools protocol. It loads
// the page from a local static server, answers the consent form by a tap
// (which must start the sound and go fullscreen), starts mission 0 by taps
// on the carousel, holds the gas with one finger while steering with a
// second, checks from screenshots that the garage and the driving view are
// drawn, leaves the page (the sound stops, the files are kept), then reloads
// it and finds the progress kept in IndexedDB.
//
// FC_WEB_ROOT: the page's folder (build/web); FC_WEB_DRIVER: where
// playwright-core is installed; FC_WEB_SHOTS: where screenshots go;
// CHROMIUM: the browser.
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile, mkdir, writeFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const require = createRequire(join(process.env.FC_WEB_DRIVER, 'package.json'));
const { chromium } = require('playwright-core');
const root = process.env.FC_WEB_ROOT;
const shots = process.env.FC_WEB_SHOTS;
const W = 1280, H = 720;
// Where the controls are on a 1280 x 720 page (the interface's layout at
// that size): the consent form's "Consent", the garage's Play, mission 0's
// card on the carousel, the briefing's Go, and the touch buttons GAS and ">".
const TAPS = {
  consent: { x: 495, y: 470 },
  play: { x: 1140, y: 650 },
  mission0: { x: 880, y: 350 },
  go: { x: 490, y: 356 },
  gas: { x: 1204, y: 610 },
  steer: { x: 255, y: 634 },
};

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) { passed++; console.log(`ok: ${what}`); } else { failed++; console.log(`FAILED: ${what}`); }
  return ok;
}

// A static server as `python3 -m http.server` is, with WebAssembly's MIME type.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer(async (req, res) => {
  let path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  if (path.endsWith('/')) path += 'index.html';
  try {
    const body = await readFile(join(root, path));
    res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404); res.end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=user-gesture-required'],
});
const context = await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true, deviceScaleFactor: 1 });
const page = await context.newPage();
const log = [];
page.on('console', (m) => log.push(m.text()));
page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
const cdp = await context.newCDPSession(page);
await mkdir(shots, { recursive: true });

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
// Fingers on the screen, by id: each touch event lists every finger still down.
const fingers = new Map();
async function touch(type, id, x, y) {
  if (type === 'touchEnd') fingers.delete(id); else fingers.set(id, { x, y, id });
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [...fingers.values()] });
}
async function tap(x, y, what) {
  await touch('touchStart', 9, x, y);
  await sleep(120);
  await touch('touchEnd', 9, x, y);
  await sleep(400);
  console.log(`tapped ${what} at ${x},${y}`);
}
// The canvas as a picture: the share of pixels unlike the most common colour
// (a blank or a single-colour canvas has none) and the distinct colours.
async function shot(name) {
  const png = await page.screenshot();
  await writeFile(join(shots, `${name}.png`), png);
  return await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < d.length; i += 4 * 7) {
      const k = ((d[i] >> 3) << 10) | ((d[i + 1] >> 3) << 5) | (d[i + 2] >> 3);
      counts.set(k, (counts.get(k) || 0) + 1);
    }
    let most = 0, all = 0;
    for (const n of counts.values()) { most = Math.max(most, n); all += n; }
    return { colours: counts.size, varied: 1 - most / all };
  }, png.toString('base64'));
}
async function pixelsDiffer(a, b) {
  const pa = await readFile(join(shots, `${a}.png`)), pb = await readFile(join(shots, `${b}.png`));
  return !pa.equals(pb);
}
async function waitForGame() {
  await page.waitForFunction(() => window.Module && Module.calledRun === true, null, { timeout: 120000 });
  await sleep(3000);
}

try {
  await page.goto(url);
  await waitForGame();
  check(!log.some((l) => /page error|Aborted|exception/i.test(l)), 'the page loads and the game starts without errors');
  const consent = await shot('1-consent');
  check(consent.varied > 0.2 && consent.colours > 20, `the garage and the consent form are drawn (${consent.colours} colours)`);
  await tap(TAPS.consent.x, TAPS.consent.y, 'Consent');
  // The first tap is the gesture a browser wants before sound and fullscreen.
  const afterTap = await page.evaluate(() => ({
    audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none',
    fullscreen: !!document.fullscreenElement,
  }));
  check(afterTap.audio === 'running', `the first tap starts the sound (audio ${afterTap.audio})`);
  check(afterTap.fullscreen, 'the first tap takes the page fullscreen');
  const garage = await shot('2-garage');
  check(garage.varied > 0.2 && garage.colours > 40, `the garage is drawn (${garage.colours} colours)`);
  await tap(TAPS.play.x, TAPS.play.y, 'Play');
  await tap(TAPS.mission0.x, TAPS.mission0.y, 'Mission 0');
  await sleep(4000);
  await shot('3-briefing');
  await tap(TAPS.go.x, TAPS.go.y, 'Go');
  await sleep(1000);
  const before = await shot('4-driving');
  check(before.varied > 0.2 && before.colours > 40, `the driving view is drawn (${before.colours} colours)`);
  // Gas held with one finger, steering right with a second at the same time.
  await touch('touchStart', 1, TAPS.gas.x, TAPS.gas.y);
  await sleep(2500);
  await touch('touchStart', 2, TAPS.steer.x, TAPS.steer.y);
  await sleep(2500);
  const moving = await shot('5-driving-on');
  await touch('touchEnd', 2, TAPS.steer.x, TAPS.steer.y);
  await touch('touchEnd', 1, TAPS.gas.x, TAPS.gas.y);
  check(moving.varied > 0.2 && await pixelsDiffer('4-driving', '5-driving-on'),
        'the view moves while one finger holds the gas and another steers');

  // The page being hidden or left (headless Chromium never hides a tab, so
  // the page's own pagehide is sent): its sound stops and its files are
  // copied into IndexedDB at once.
  const copiesBefore = await page.evaluate(() => Module.fcPersisted || 0);
  await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
  await sleep(1000);
  const hidden = await page.evaluate(() => ({ audio: Module.SDL2.audioContext.state, copies: Module.fcPersisted || 0 }));
  check(hidden.audio === 'suspended' && hidden.copies > copiesBefore,
        `leaving the page stops the sound and keeps the files (audio ${hidden.audio}, copies ${copiesBefore} -> ${hidden.copies})`);

  // Progress: the store and the consent answer, written to IndexedDB, must
  // come back after a reload; the consent form then stays away.
  const home = '/home/web_user';
  const storeFile = `${home}/.local/share/firecrew/progress.sqlite3`;
  const consentFile = `${home}/.local/share/firecrew/consent`;
  const read = (f) => page.evaluate((f) => {
    try { return Array.from(FS.readFile(f)); } catch { return null; }
  }, f);
  const chosen = await page.evaluate(() => Module.fcPersistNow());
  void chosen;
  await sleep(1500);
  const storeBefore = await read(storeFile);
  check(storeBefore && storeBefore.length > 0, `the progress store is written (${storeBefore ? storeBefore.length : 0} bytes)`);
  await page.reload();
  await waitForGame();
  const storeAfter = await read(storeFile);
  const text = (bytes) => (bytes ? Buffer.from(bytes).toString('latin1') : '');
  check(storeAfter && text(storeAfter).includes('SeciliGorev'),
        'after a reload the progress store is back from IndexedDB, with the mission chosen (SeciliGorev)');
  const consentAfter = text(await read(consentFile)).trim();
  check(consentAfter.length > 0, `the consent answer is kept ("${consentAfter}")`);
  const again = await shot('6-reloaded');
  check(again.varied > 0.2 && await pixelsDiffer('1-consent', '6-reloaded'),
        'the garage is drawn again after the reload, without the consent form');
} catch (e) {
  check(false, `the browser test ran to its end: ${e.message}`);
} finally {
  if (failed) console.log(log.slice(-40).join('\n'));
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
