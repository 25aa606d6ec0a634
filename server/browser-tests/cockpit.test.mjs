// The live cockpit in a real browser: Debian's Chromium, headless, driven by Playwright.
// Starts `panelhost serve` on a free loopback port, loads the page and works the panel
// with the mouse, checking what the canvas shows.
//
//   PANELHOST   the program (default: build/default/bin/panelhost from the top folder)
//   CHROMIUM    the browser (default: chromium on PATH)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const program = process.env.PANELHOST || join(top, 'build/default/bin/panelhost');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium is not on PATH (scripts/bootstrap installs Debian\'s chromium)');
  }
}

// Starts the server; resolves with its address once it prints it.
function serve(args) {
  const child = spawn(program, ['serve', '--port', '0', ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  child.stderr.on('data', (d) => { log += d; });
  return new Promise((done, fail) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/(http:\/\/\S+\/)/);
      if (m) done({ child, url: m[1], log: () => log });
    });
    child.on('exit', (code) => fail(new Error(`panelhost serve exited ${code}: ${log}`)));
  });
}

let server, context, userData, hasModel;

before(async () => {
  const sims = execFileSync(program, ['serve', '--help'], { encoding: 'utf8' });
  hasModel = /cold-and-dark/.test(sims);
  server = await serve(hasModel ? ['--sim', 'cold-and-dark'] : ['--sim', 'tokens']);
  userData = mkdtempSync(join(tmpdir(), 'cockpit-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  context = await chromium.launchPersistentContext(userData, {
    executablePath: findChromium(), headless: true, args,
    viewport: { width: 1600, height: 1000 }, deviceScaleFactor: 1,
  });
});

after(async () => {
  await context?.close();
  server?.child.kill('SIGTERM');
  if (userData) rmSync(userData, { recursive: true, force: true });
});

// Opens the page and waits for its first whole picture.
async function open(path = '') {
  const page = await context.newPage();
  await page.goto(server.url + path);
  await page.waitForFunction(() => window.cockpit.frames > 0 && window.cockpit.status !== null);
  return page;
}

// Panel pixels to page pixels, for the whole-panel view.
async function at(page, x, y) {
  return page.evaluate(([px, py]) => {
    const box = document.getElementById('panel').getBoundingClientRect();
    const s = window.cockpit.view.scale / (window.devicePixelRatio || 1);
    return { x: box.left + px * s, y: box.top + py * s };
  }, [x, y]);
}

// The canvas pixels of a panel rectangle, as a signature string of RGB values.
async function pixels(page, x, y, w, h) {
  return page.evaluate(([px, py, pw, ph]) => {
    const canvas = document.getElementById('panel');
    const s = window.cockpit.view.scale;
    const data = canvas.getContext('2d').getImageData(px * s, py * s, pw * s, ph * s).data;
    const out = [];
    for (let i = 0; i < data.length; i += 4) out.push(data[i], data[i + 1], data[i + 2]);
    return out;
  }, [x, y, w, h]);
}

function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 3) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
  return n / (a.length / 3);
}

// Waits until a panel rectangle's pixels change from `before` by at least `share`.
async function changes(page, rect, before, share, what) {
  for (let i = 0; i < 60; ++i) {
    const now = await pixels(page, ...rect);
    if (differing(before, now) >= share) return now;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what}: the canvas did not change`);
}

async function click(page, x, y) {
  const p = await at(page, x, y);
  await page.mouse.click(p.x, p.y);
}

// The layout's places (panel pixels): the electrical panel's battery knob, the
// primary flight display's screen, the guidance panel's heading knob.
const BATTERY = [1130 + 24, 20 + 131];
const PFD_SCREEN = [30 + 60, 130 + 60, 200, 200];

test('the master battery switch brings the displays out of their covers', async () => {
  const page = await open();
  const covered = await pixels(page, ...PFD_SCREEN);
  const sounds = await page.evaluate(() => window.cockpit.sounds.length);
  await click(page, ...BATTERY);
  if (!hasModel) {
    // No aircraft model: nothing acts on the battery event; the token store is set by
    // a second server run instead, so this checks only the click's sound.
    await page.waitForFunction((n) => window.cockpit.sounds.length > n, sounds);
    return;
  }
  await changes(page, PFD_SCREEN, covered, 0.2, 'the primary flight display after the battery');
  await page.waitForFunction((n) => window.cockpit.sounds.length > n, sounds);
  assert.ok((await page.evaluate(() => window.cockpit.sounds)).includes('click'), 'a click sound was requested');
  await page.close();
});
