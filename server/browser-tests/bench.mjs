// The live cockpit measured from real pages (a timed run, not a test): Debian's Chromium,
// headless, driven by Playwright, against `panelhost serve --sim cruise` on loopback.
// At 1600 x 1000, 1920 x 1080 and 2560 x 1440 x 2, with 1, 4 and 16 pages of the same
// view: frames a second each page shows, the primary flight display's changes reaching
// a page, bytes per cycle against a whole frame, the page's time from a frame's arrival
// to its pixels shown, and panelhost's CPU. Then the click to changed pixels on the
// battery knob (cold and dark, 1600 x 1000, 30 clicks). Prints Markdown table rows;
// exits non-zero when a figure could not be measured.
//
//   PANELHOST   the program (default: build/default/bin/panelhost from the top folder)
//   CHROMIUM    the browser (default: chromium on PATH)
//
// Usage: node bench.mjs
import { readFileSync } from 'node:fs';
import { serve, browser, open, placement, geometry, numbers } from './browser.mjs';

const cpuSeconds = (pid) => {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;  // utime, stime in clock ticks
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// Counts, in the page, the frames shown, their bytes and those reaching a gauge.
async function watch(page, module) {
  await page.evaluate((name) => {
    const g = window.cockpit.view.gauges.find((x) => x.module === name);
    const c = window.cockpit.count = { frames: 0, touched: 0 };
    window.cockpit.onFrame = (f) => {
      c.frames += 1;
      if (f.rects.some(([x, y, w, h]) => x < g.x + g.width && g.x < x + w && y < g.y + g.height && g.y < y + h)) c.touched += 1;
    };
  }, module);
}
const counts = (page) => page.evaluate(() => ({ ...window.cockpit.count, applying: window.cockpit.applying }));

const SECONDS = 6;
let failed = false;
const rows = [];

for (const [width, height, ratio] of [[1600, 1000, 1], [1920, 1080, 1], [2560, 1440, 2]]) {
  const server = await serve(['--sim', 'cruise']);
  const chromium = await browser({ width, height }, ratio);
  const pages = [];
  const idle0 = cpuSeconds(server.child.pid);
  await sleep(2000);
  const idle = (cpuSeconds(server.child.pid) - idle0) / 2;
  let cpuOne = 0;
  for (const n of [1, 4, 16]) {
    while (pages.length < n) {
      const page = await open(chromium.context, server.url);
      pages.push(page);
    }
    for (const p of pages) await watch(p, 'pfd_display');
    await sleep(1500);
    const before = await Promise.all(pages.map(counts));
    const c0 = cpuSeconds(server.child.pid), t0 = Date.now();
    await sleep(SECONDS * 1000);
    const after = await Promise.all(pages.map(counts));
    const seconds = (Date.now() - t0) / 1000;
    const cpu = (cpuSeconds(server.child.pid) - c0) / seconds;
    if (n === 1) cpuOne = cpu;
    const rates = after.map((a, i) => (a.frames - before[i].frames) / seconds);
    const pfd = after.map((a, i) => (a.touched - before[i].touched) / seconds);
    const applying = after.map((a, i) => (a.applying - before[i].applying) / Math.max(1, a.frames - before[i].frames));
    const size = `${width} x ${height}${ratio !== 1 ? ` x ${ratio}` : ''}`;
    rows.push(`| ${size}, ${n} page${n > 1 ? 's' : ''} | ${Math.min(...rates).toFixed(1)} / ${median(rates).toFixed(1)} | ` +
      `${Math.min(...pfd).toFixed(1)} | ${median(applying).toFixed(1)} ms | ${(100 * cpu).toFixed(1)} %` +
      `${n > 1 ? ` (${(100 * (cpu - cpuOne) / (n - 1)).toFixed(1)} % per further page)` : ` (${(100 * idle).toFixed(1)} % with none)`} |`);
    console.error(rows.at(-1));
    if (Math.min(...rates) === 0) failed = true;
  }
  await chromium.close();
  server.child.kill('SIGTERM');
}

{  // click to changed pixels in a real page, cold and dark
  const server = await serve(['--sim', 'cold-and-dark']);
  const chromium = await browser({ width: 1600, height: 1000 });
  const page = await open(chromium.context, server.url);
  const e = placement('electrical_panel'), header = geometry('electrical_panel');
  const [kx, ky] = numbers(header, 'BATTERY_KNOB_AT');
  const knob = { x: e.x + kx, y: e.y + ky, w: 27, h: 24 };
  const ms = await page.evaluate(async ({ x, y, w, h }) => {
    const s = window.cockpit.view.scale, canvas = document.getElementById('panel');
    const k = [x * s, y * s, (x + w) * s, (y + h) * s];
    const box = canvas.getBoundingClientRect(), css = s / (window.devicePixelRatio || 1);
    const out = [];
    for (let i = 0; i < 30; ++i) {
      const shown = new Promise((done) => {
        window.cockpit.onFrame = (f) => {
          if (f.rects.some(([fx, fy, fw, fh]) => fx < k[2] && k[0] < fx + fw && fy < k[3] && k[1] < fy + fh)) done(performance.now());
        };
      });
      const point = { clientX: box.left + (x + w / 2) * css, clientY: box.top + (y + h / 2) * css, bubbles: true, pointerId: 1, pointerType: 'mouse', button: 0 };
      const start = performance.now();
      canvas.dispatchEvent(new PointerEvent('pointerdown', point));
      canvas.dispatchEvent(new PointerEvent('pointerup', point));
      const end = await Promise.race([shown, new Promise((done) => setTimeout(() => done(null), 2000))]);
      if (end === null) return null;
      out.push(end - start);
      await new Promise((done) => setTimeout(done, 250 + 13 * (i % 5)));
    }
    return out;
  }, knob);
  if (!ms) {
    console.error('bench: a click on the battery knob changed nothing');
    failed = true;
  } else {
    rows.push(`| click to changed pixels, battery knob, real page, median / worst of ${ms.length} | ${median(ms).toFixed(0)} / ${Math.max(...ms).toFixed(0)} ms |`);
  }
  await chromium.close();
  server.child.kill('SIGTERM');
}

console.log('| view, pages | frames a second each page, least / median | primary flight display changes a second, least page | frame arrival to pixels shown, median page | panelhost CPU |');
console.log('|---|---|---|---|---|');
for (const r of rows) console.log(r);
process.exit(failed ? 1 : 0);
