// The browser build in headless Chromium: serves build/web on 127.0.0.1, loads the page with the
// automatic player on the first level, and checks from the page's console that the level was
// completed and the store flushed; takes a screenshot and checks it shows a picture (not an
// empty canvas); then starts the browser again on the same profile, loads the page without the
// player and checks that the saved profile holds the stars and gold the level paid.
//
//   node tests/web/browser_test.js [build/web] [output folder]
//
// Chromium is driven over its DevTools pipe (--remote-debugging-pipe): a headless page started
// with --screenshot runs no animation frames, so the game would never pass its first frame.
// Its own log (with the console lines) goes to <output>/chromium-<n>.log. Screenshots:
// <output>/level.png (the end of the level) and <output>/reload.png (the menu after the reload).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const root = path.resolve(process.argv[2] || 'build/web');
const out = path.resolve(process.argv[3] || path.join(path.dirname(root), 'web-test'));
const levelTimeoutMs = Number(process.env.LONGSHOT_WEB_TEST_TIMEOUT || 300) * 1000;
const query = '?autoplay=1&scene=Scene01&level=0/0';

const started = Date.now();
const log = (line) => console.log(`web test: ${line}`);
const fail = (line) => { log(`FAILED: ${line}`); process.exit(1); };
const seconds = () => ((Date.now() - started) / 1000).toFixed(1);

// --- a static file server for build/web ---------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.resolve(root, name || 'longshot.html');
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- Chromium over the DevTools pipe -------------------------------------------------------------
// Every browser started is killed when this script exits, however it exits.
const running = new Set();
process.on('exit', () => { for (const b of running) if (!b.exited) b.chrome.kill('SIGKILL'); });
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => fail(`stopped by ${signal}`));
function launch(profile, logFile) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', '--disable-quic', '--disable-extensions',
    '--autoplay-policy=no-user-gesture-required', '--window-size=540,960',
    '--enable-logging=stderr', '--v=0', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
    'about:blank'];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const chrome = spawn('chromium', args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  chrome.stderr.pipe(fs.createWriteStream(logFile));
  const browser = { chrome, nextId: 0, pending: new Map(), listeners: [], exited: false };
  chrome.on('exit', () => { browser.exited = true; });
  running.add(browser);
  let buffer = '';
  chrome.stdio[4].on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (message.id !== undefined && browser.pending.has(message.id)) {
        const { resolve, reject, method } = browser.pending.get(message.id);
        browser.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of browser.listeners) listener(message);
      }
    }
  });
  browser.send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = ++browser.nextId;
    browser.pending.set(id, { resolve, reject, method });
    chrome.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });
  return browser;
}

// Opens the page at url; calls onLine(text, msSinceLoad) for every console line.
async function openPage(browser, url, onLine) {
  const { targetInfos } = await browser.send('Target.getTargets');
  const target = targetInfos.find((t) => t.type === 'page');
  if (!target) throw new Error('Chromium opened no page');
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
  const navigated = Date.now();
  browser.listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      onLine(text, Date.now() - navigated);
    } else if (m.method === 'Runtime.exceptionThrown') {
      onLine(`exception: ${m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text}`,
             Date.now() - navigated);
    }
  });
  await browser.send('Runtime.enable', {}, sessionId);
  await browser.send('Page.enable', {}, sessionId);
  // A phone-shaped page, whatever the headless window's own frame takes.
  await browser.send('Emulation.setDeviceMetricsOverride',
                     { width: 540, height: 960, deviceScaleFactor: 1, mobile: false }, sessionId);
  await browser.send('Page.navigate', { url }, sessionId);
  return sessionId;
}

async function screenshot(browser, sessionId, file) {
  const { data } = await browser.send('Page.captureScreenshot', { format: 'png' }, sessionId);
  const png = Buffer.from(data, 'base64');
  fs.writeFileSync(file, png);
  return png;
}

async function close(browser) {
  try { await Promise.race([browser.send('Browser.close'), sleep(10000)]); } catch (e) { /* exiting */ }
  for (let i = 0; i < 100 && !browser.exited; ++i) await sleep(100);
  if (!browser.exited) browser.chrome.kill('SIGKILL');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function waitFor(state, predicate, timeoutMs, what) {
  return new Promise((resolve, reject) => {
    const deadline = Date.now() + timeoutMs;
    const poll = () => {
      const hit = predicate();
      if (hit) return resolve(hit);
      if (state.fatal) return reject(new Error(`${what}: ${state.fatal}`));
      if (Date.now() > deadline) return reject(new Error(`${what}: nothing after ${timeoutMs / 1000} s`));
      setTimeout(poll, 100);
    };
    poll();
  });
}

// --- what a screenshot shows ----------------------------------------------------------------------
// Decodes an 8-bit RGB or RGBA PNG (what Chromium writes) into rows of pixels.
function decodePng(png) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG format');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`unexpected PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') idat.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

// A picture, not a blank or single-colour canvas: many colours, none covering most of it.
function pictureVariety(png) {
  const { width, height, channels, pixels } = decodePng(png);
  const counts = new Map();
  for (let i = 0; i < width * height; ++i) {
    const p = i * channels;
    const key = ((pixels[p] >> 3) << 10) | ((pixels[p + 1] >> 3) << 5) | (pixels[p + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const largest = Math.max(...counts.values()) / (width * height);
  return { width, height, colours: counts.size, largest };
}

function checkPicture(png, name) {
  const v = pictureVariety(png);
  log(`${name}: ${v.width}x${v.height}, ${v.colours} colours, the commonest covers ${(100 * v.largest).toFixed(1)}%`);
  if (v.colours < 64 || v.largest > 0.9) fail(`${name} looks empty (${v.colours} colours, ${(100 * v.largest).toFixed(1)}% one colour)`);
}

// --- the test ----------------------------------------------------------------------------------------
async function main() {
  for (const f of ['longshot.html', 'longshot.js', 'longshot.wasm', 'longshot.data'])
    if (!fs.existsSync(path.join(root, f))) fail(`${path.join(root, f)} is missing (build it with scripts/web.sh --no-serve)`);
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const profile = path.join(out, 'profile');
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/longshot.html`;

  // First load: the automatic player completes the first level.
  const first = { lines: [], fatal: null };
  const record = (state) => (text, ms) => {
    state.lines.push({ text, ms });
    if (process.env.LONGSHOT_WEB_TEST_VERBOSE) console.log(`  [${(ms / 1000).toFixed(1)} s] ${text}`);
    if (/^exception: |Aborted\(|longshot: stopped \(start-up failed\)/.test(text)) state.fatal = text;
  };
  let browser = launch(profile, path.join(out, 'chromium-1.log'));
  const session = await openPage(browser, `${base}${query}#frametimes`, record(first));
  const find = (state, re, after = 0) => {
    for (let i = after; i < state.lines.length; ++i) {
      const m = re.exec(state.lines[i].text);
      if (m) return { m, index: i, ms: state.lines[i].ms };
    }
    return null;
  };
  try {
    const frame = await waitFor(first, () => find(first, /^longshot: first frame at (\d+) ms/), 60000, 'first frame');
    log(`first frame ${frame.m[1]} ms after navigation started (page, script, wasm and data from the local server)`);
    const before = await waitFor(first, () => find(first, /^longshot: profile gold=(\d+) stars=(\d+)/), 30000, 'profile line');
    const result = await waitFor(first, () => find(first, /^result: (\w+), stars (\d+), gold (\d+)/), levelTimeoutMs, 'level result');
    log(`level result "${result.m[0]}" after ${(result.ms / 1000).toFixed(1)} s`);
    if (result.m[1] !== 'LevelComplete') fail(`the level was not completed: ${result.m[0]}`);
    const png = await screenshot(browser, session, path.join(out, 'level.png'));
    checkPicture(png, 'level.png');
    await waitFor(first, () => find(first, /^longshot: store flushed/, result.index), 30000, 'store flush after the level');
    for (const line of first.lines) if (/^longshot: frame times/.test(line.text)) log(line.text.replace(/^longshot: /, ''));
    await close(browser);

    // Second load, same profile: the menu, and the profile holds what the level paid.
    const second = { lines: [], fatal: null };
    browser = launch(profile, path.join(out, 'chromium-2.log'));
    const session2 = await openPage(browser, base, record(second));
    const after = await waitFor(second, () => find(second, /^longshot: profile gold=(\d+) stars=(\d+)/), 60000, 'profile after reload');
    const [gold0, stars0, gold1, stars1] = [before.m[1], before.m[2], after.m[1], after.m[2]].map(Number);
    const [levelStars, levelGold] = [Number(result.m[2]), Number(result.m[3])];
    log(`profile before the level: gold ${gold0}, stars ${stars0}; after the reload: gold ${gold1}, stars ${stars1}`);
    if (stars1 !== stars0 + levelStars || gold1 !== gold0 + levelGold || levelStars < 1)
      fail(`the reload did not find the level's ${levelStars} stars and ${levelGold} gold`);
    await waitFor(second, () => find(second, /^longshot: first frame/), 30000, 'menu frame');
    await sleep(3000);  // the menu's pictures and labels settle
    checkPicture(await screenshot(browser, session2, path.join(out, 'reload.png')), 'reload.png');
    await close(browser);
  } catch (error) {
    await close(browser);
    fail(error.message);
  }
  server.close();
  log(`passed in ${seconds()} s`);
}

main().catch((error) => fail(error.stack || String(error)));
