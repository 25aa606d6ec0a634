// What the browser tests share: the programs, the layout's places, a served panel and
// Debian's Chromium, headless, driven by Playwright.
//
//   PANELHOST   the program (default: build/default/bin/panelhost from the top folder)
//   CHROMIUM    the browser (default: chromium on PATH)
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const program = process.env.PANELHOST || join(top, 'build/default/bin/panelhost');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium is not on PATH (scripts/bootstrap installs Debian\'s chromium)');
  }
}

// Where the default layout places a module, null when it does not.
export function placement(module) {
  const text = readFileSync(join(top, 'layouts/cockpit.toml'), 'utf8');
  const m = text.match(new RegExp(`module = "${module}"\\s*\\nx = (\\d+)\\s*\\ny = (\\d+)`));
  return m ? { x: Number(m[1]), y: Number(m[2]) } : null;
}

// A module's geometry header (modules/<module>/geometry.h), where its named places are.
export function geometry(module) {
  return readFileSync(join(top, 'modules', module, 'geometry.h'), 'utf8');
}

// The numbers of a named constant in a geometry header, in their order: a rectangle
// `frame::Rect NAME{x, y, width, height}` gives [x, y, width, height].
export function numbers(header, name) {
  const m = header.match(new RegExp(`\\b${name}\\s*(?:=\\s*)?\\{([^;]*)\\};`));
  if (!m) throw new Error(`no ${name} in the geometry header`);
  return m[1].match(/-?\d+(?:\.\d+)?/g).map(Number);
}

// Starts `panelhost serve` on a free loopback port; resolves with its address once it
// prints it.
export function serve(args) {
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

// Headless Chromium with a profile of its own, at a device pixel ratio; close() also
// removes the profile.
export async function browser(viewport, deviceScaleFactor = 1) {
  const userData = mkdtempSync(join(tmpdir(), 'cockpit-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: findChromium(), headless: true, args, viewport, deviceScaleFactor,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(userData, { recursive: true, force: true });
    },
  };
}

// Opens the page and waits for its first whole picture.
export async function open(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.cockpit.frames > 0 && window.cockpit.status !== null);
  return page;
}

// Panel pixels to page pixels, for the whole-panel view.
export async function at(page, x, y) {
  return page.evaluate(([px, py]) => {
    const box = document.getElementById('panel').getBoundingClientRect();
    const s = window.cockpit.view.scale / (window.devicePixelRatio || 1);
    return { x: box.left + px * s, y: box.top + py * s };
  }, [x, y]);
}

// The canvas pixels of a panel rectangle: R, G, B per pixel, row by row.
export async function pixels(page, x, y, w, h) {
  return page.evaluate(([px, py, pw, ph]) => {
    const canvas = document.getElementById('panel');
    const s = window.cockpit.view.scale;
    const data = canvas.getContext('2d').getImageData(px * s, py * s, pw * s, ph * s).data;
    const out = [];
    for (let i = 0; i < data.length; i += 4) out.push(data[i], data[i + 1], data[i + 2]);
    return out;
  }, [x, y, w, h]);
}

// A hash of a panel rectangle's canvas pixels, computed in the page.
export async function signature(page, x, y, w, h) {
  return page.evaluate(([px, py, pw, ph]) => {
    const s = window.cockpit.view.scale;
    const data = document.getElementById('panel').getContext('2d').getImageData(px * s, py * s, pw * s, ph * s).data;
    let hash = 2166136261;
    for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619);
    return hash >>> 0;
  }, [x, y, w, h]);
}

// Hashes of canvas rectangles ([x, y, width, height], canvas pixels), computed in the page.
export async function hashes(page, rects) {
  return page.evaluate((list) => {
    const context = document.getElementById('panel').getContext('2d');
    return list.map(([x, y, w, h]) => {
      const data = new Uint32Array(context.getImageData(x, y, w, h).data.buffer);
      let hash = 2166136261;
      for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619);
      return hash >>> 0;
    });
  }, rects);
}
