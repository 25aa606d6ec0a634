// The live cockpit in a real browser: Debian's Chromium, headless, driven by Playwright.
// Starts `panelhost serve` on a free loopback port, loads the page and works the panel
// with the mouse, checking what the canvas shows.
//
//   PANELHOST   the program (default: build/default/bin/panelhost from the top folder)
//   CHROMIUM    the browser (default: chromium on PATH)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { program, placement, serve, browser, open as openPage, at, pixels, signature, hashes } from './browser.mjs';

let server, chromium, context, hasModel;
const flights = mkdtempSync(join(tmpdir(), 'cockpit-flights-'));

before(async () => {
  const sims = execFileSync(program, ['serve', '--help'], { encoding: 'utf8' });
  hasModel = /cold-and-dark/.test(sims);
  server = await serve([...(hasModel ? ['--sim', 'cold-and-dark'] : ['--sim', 'tokens']), '--flights', flights]);
  chromium = await browser({ width: 1600, height: 1000 });
  context = chromium.context;
});

after(async () => {
  await chromium?.close();
  server?.child.kill('SIGTERM');
  rmSync(flights, { recursive: true, force: true });
});

const open = (path = '') => openPage(context, server.url + path);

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

// The layout's places (panel pixels): the electrical panel's battery knob, the primary
// flight display's screen and its heading rose, the guidance panel's heading knob (its
// turn-right half), the overhead region's corner.
const ELECTRICAL = placement('electrical_panel'), PFD = placement('pfd_display'), GUIDANCE = placement('guidance_panel');
const BATTERY = [ELECTRICAL.x + 24, ELECTRICAL.y + 131];
const PFD_SCREEN = [PFD.x + 60, PFD.y + 60, 200, 200];
const PFD_ROSE = [PFD.x + 60, PFD.y + 250, 240, 200];
const HEADING_UP = [GUIDANCE.x + 115, GUIDANCE.y + 52];

async function hold(page, x, y) {
  const p = await at(page, x, y);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
}

// Distinct pictures of a panel rectangle over `ms` milliseconds.
async function pictures(page, rect, ms) {
  const seen = new Set();
  for (const end = Date.now() + ms; Date.now() < end;) {
    seen.add(await signature(page, ...rect));
    await page.waitForTimeout(40);
  }
  return seen.size;
}

test('the live cockpit in a browser', async (t) => {
  const page = await open();
  assert.equal(page.url().startsWith('http://127.0.0.1:'), true);

  await t.test('the master battery switch brings the displays out of their covers', async (st) => {
    const covered = await pixels(page, ...PFD_SCREEN);
    const sounds = await page.evaluate(() => window.cockpit.sounds.length);
    await click(page, ...BATTERY);
    await page.waitForFunction((n) => window.cockpit.sounds.length > n, sounds);
    assert.ok((await page.evaluate(() => window.cockpit.sounds)).includes('click'), 'the click sound was requested');
    if (!hasModel) return st.skip('no aircraft model in this build: nothing acts on the battery switch');
    await changes(page, PFD_SCREEN, covered, 0.2, 'the primary flight display after the battery switch');
  });

  await t.test('a held knob repeats', async (st) => {
    if (!hasModel) return st.skip('no aircraft model in this build: nothing turns the heading');
    assert.equal(await pictures(page, PFD_ROSE, 500), 1, 'the heading rose stands still before');
    await hold(page, ...HEADING_UP);
    const seen = await pictures(page, PFD_ROSE, 1500);
    await page.mouse.up();
    assert.ok(seen >= 4, `the heading marker moved ${seen - 1} times while the knob was held`);
    await page.waitForTimeout(300);
    assert.equal(await pictures(page, PFD_ROSE, 500), 1, 'and stops when it is let go');
  });

  await t.test('a thrust lever follows a drag', async (st) => {
    const placed = placement('throttle_quadrant');
    const built = existsSync(join(dirname(program), '../modules/throttle_quadrant.so'));
    if (!placed || !built) return st.skip('the throttle quadrant is not in this build\'s cockpit');
    if (!hasModel) return st.skip('no aircraft model in this build: nothing moves the levers');
    const gauge = [placed.x, placed.y, 162, 280];
    const before = await signature(page, ...gauge);
    // The upper area sends the levers toward full on the press and on every move.
    const from = await at(page, placed.x + 80, placed.y + 120), to = await at(page, placed.x + 80, placed.y + 20);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 12 });
    await page.mouse.up();
    for (let i = 0; i < 30 && (await signature(page, ...gauge)) === before; ++i) await page.waitForTimeout(100);
    assert.notEqual(await signature(page, ...gauge), before, 'the thrust levers moved');
  });

  await t.test('a browser that leaves mid-hold lets go of the button', async (st) => {
    if (!hasModel) return st.skip('no aircraft model in this build');
    const other = await open();
    await hold(other, ...HEADING_UP);
    await page.waitForTimeout(200);
    await other.close();
    await page.waitForTimeout(400);
    assert.equal(await pictures(page, PFD_ROSE, 600), 1, 'no more repeats once the holding browser is gone');
  });

  await t.test('the page itself sends only well-formed messages', async () => {
    // A move and a lift within one animation frame: the lift sends the move, the frame nothing.
    await page.evaluate(async () => {
      const canvas = document.getElementById('panel');
      const box = canvas.getBoundingClientRect();
      const event = (type, dx) => new PointerEvent(type, {
        pointerId: 1, pointerType: 'mouse', button: 0, bubbles: true, clientX: box.left + 2 + dx, clientY: box.top + 2,
      });
      canvas.dispatchEvent(event('pointerdown', 0));
      canvas.dispatchEvent(event('pointermove', 1));
      canvas.dispatchEvent(event('pointerup', 1));
      for (let i = 0; i < 3; ++i) await new Promise((done) => requestAnimationFrame(done));
    });
    await page.waitForTimeout(200);
    assert.doesNotMatch(server.log(), /dropped/, 'after the clicks, holds and drags above');
  });

  await t.test('bad messages are dropped and the others carry on', async (st) => {
    const before = await page.evaluate(() => window.cockpit.frames);
    await page.evaluate(async () => {
      const ws = new WebSocket(`ws://${location.host}/ws`);
      await new Promise((ok) => { ws.onopen = ok; });
      for (const m of ['fly me', 'down nan 1', 'view 1e9 1 1', 'x'.repeat(5000), new Uint8Array([1, 2, 3])]) ws.send(m);
      ws.send('x'.repeat(200000));  // beyond what the server buffers: it hangs up on this one
      await new Promise((ok) => { ws.onclose = ok; setTimeout(ok, 2000); });
    });
    await click(page, ...BATTERY);  // something to draw
    await page.waitForFunction((n) => window.cockpit.frames > n, before);
    assert.match(server.log(), /dropped a malformed message/);
    assert.match(server.log(), /dropped an oversized message/);
    await click(page, ...BATTERY);
  });

  await page.close();
});

// Shares of a picture's pixels: of the attitude display's sky, and of the vertical speed
// needle's green above the scale's zero (a climb).
const share = (rgb, is) => {
  let n = 0;
  for (let i = 0; i < rgb.length; i += 3) if (is(rgb[i], rgb[i + 1], rgb[i + 2])) ++n;
  return n / (rgb.length / 3);
};
const sky = (r, g, b) => b > 150 && r < 90 && g > 60 && g < 160;
const needle = (r, g, b) => g > 150 && r < 120 && b < 120;

test('the arrow keys fly the aircraft: the attitude and the vertical speed follow', async (t) => {
  if (!hasModel) return t.skip('no aircraft model in this build');
  const page = await open();
  // Cruise, by the status strip's Reset: the autopilot flies, the displays are lit.
  await page.selectOption('#state', 'cruise');
  await page.click('#reset');
  await page.waitForFunction(() => window.cockpit.status.state === 'cruise');
  const attitude = [PFD.x + 75, PFD.y + 35, 200, 205];
  const climbing = [PFD.x + 300, PFD.y + 260, 95, 92];  // the scale above its zero
  await page.waitForTimeout(1500);
  const level = await pixels(page, ...attitude), vsi = share(await pixels(page, ...climbing), needle);

  // Held down, the arrow pulls the stick (the autopilot lets go); let go, it centres.
  await page.keyboard.down('ArrowDown');
  await page.waitForFunction(() => window.cockpit.flight.pitch > 0.9);
  await page.waitForTimeout(1500);
  await page.keyboard.up('ArrowDown');
  const pulled = await changes(page, attitude, level, 0.05, 'the attitude display in the pull');
  const after = share(await pixels(page, ...climbing), needle);
  assert.ok(after > vsi + 0.002, `the vertical speed needle swung up into the climb (${vsi} to ${after})`);
  await page.waitForFunction(() => window.cockpit.flight.pitch === 0);
  await t.test('the sky grows as the nose comes up', () => {
    assert.ok(share(pulled, sky) > share(level, sky) + 0.05, `sky ${share(level, sky)} to ${share(pulled, sky)}`);
  });
  // The on-screen stick, shown from the status strip, pulls the same way.
  await page.click('#stick');
  assert.equal(await page.isVisible('#stick-ring'), true);
  const ring = await page.locator('#stick-ring').boundingBox();
  await page.mouse.move(ring.x + ring.width / 2, ring.y + ring.height / 2);
  await page.mouse.down();
  await page.mouse.move(ring.x + ring.width / 2, ring.y + ring.height * 0.9, { steps: 5 });
  await page.waitForFunction(() => window.cockpit.flight.pitch > 0.7);
  await page.mouse.up();
  await page.waitForFunction(() => window.cockpit.flight.pitch === 0);
  await page.click('#stick');
  assert.equal(await page.isVisible('#stick-ring'), false);

  // Saved from the status strip, the flight is one Reset goes back to.
  await page.click('#save');
  const saved = join(flights, 'flight-1.toml');
  await page.waitForFunction((f) => window.cockpit.status.states.includes(f), saved);
  assert.ok(existsSync(saved), 'the flight file was written');
  await page.selectOption('#state', 'cold-and-dark');
  await page.click('#reset');
  await page.waitForFunction(() => window.cockpit.status.state === 'cold-and-dark');
  await page.selectOption('#state', saved);
  await page.click('#reset');
  await page.waitForFunction((f) => window.cockpit.status.state === f, saved);
  await page.close();
});

test('a region alone, crisp at the device pixel ratio', async () => {
  const page = await context.newPage();
  await page.setViewportSize({ width: 600, height: 800 });
  await page.goto(server.url + '?region=overhead');
  await page.waitForFunction(() => window.cockpit.frames > 0);
  const view = await page.evaluate(() => window.cockpit.view);
  assert.equal(view.region, 'overhead');
  // 490 x 620 panel pixels fitted to 600 x 800 CSS pixels less the status strip above.
  const strip = await page.evaluate(() => document.getElementById('status').offsetHeight);
  const fitted = Math.min(600 / 490, (800 - strip) / 620);
  assert.ok(Math.abs(view.scale - fitted) < 0.01, `scale ${view.scale}, ${fitted} expected`);
  const box = await page.evaluate(() => document.getElementById('panel').getBoundingClientRect().top);
  assert.ok(box >= strip, `the panel (top ${box}) below the status strip (${strip} high)`);
  const corner = await page.evaluate(() => Array.from(document.getElementById('panel').getContext('2d').getImageData(3, 3, 1, 1).data));
  assert.deepEqual(corner.slice(0, 3), [0x3A, 0x3F, 0x44], 'the overhead plate at the corner');
  await page.close();
});

// In cruise, on a big screen: no gauge that moves freezes, and after a minute of flight
// the canvas, kept up by differences, is exactly the picture the host sends a new page.
test('cruise on a 2560 x 1440 screen at ratio 2', { timeout: 180000 }, async (t) => {
  if (!hasModel) return t.skip('no aircraft model in this build');
  const cruise = await serve(['--sim', 'cruise']);
  const big = await browser({ width: 2560, height: 1440 }, 2);
  try {
    const page = await openPage(big.context, cruise.url);
    const gauges = await page.evaluate(() => window.cockpit.view.gauges);
    const rects = gauges.map((g) => [g.x, g.y, g.width, g.height]);
    assert.ok(gauges.some((g) => g.module === 'pfd_display'), 'the primary flight display is in the view');

    await t.test('every gauge that moves keeps moving', async () => {
      // Distinct pictures of each gauge in three windows of three seconds: a gauge that
      // moves once a second (the clock's second hand) shows at least two in each, however
      // slowly a page this big is sampled.
      const windows = [];
      for (let w = 0; w < 3; ++w) {
        const seen = gauges.map(() => new Set());
        for (const end = Date.now() + 3000; Date.now() < end;) {
          (await hashes(page, rects)).forEach((h, i) => seen[i].add(h));
          await page.waitForTimeout(100);
        }
        windows.push(seen.map((s) => s.size));
      }
      const moving = gauges.filter((g, i) => windows[0][i] > 1).map((g) => g.module);
      assert.ok(moving.includes('pfd_display'), `the primary flight display moves in cruise (moving: ${moving})`);
      const frozen = gauges.filter((g, i) => windows[0][i] > 1 && (windows[1][i] < 2 || windows[2][i] < 2));
      assert.deepEqual(frozen.map((g) => g.module), [], 'gauges that stopped changing');
      const pfd = gauges.findIndex((g) => g.module === 'pfd_display');
      assert.ok(windows.every((w) => w[pfd] >= 4), `the primary flight display changed ${windows.map((w) => w[pfd] - 1)} times`);
    });

    await t.test('after a minute of flight the canvas is the host\'s picture', async () => {
      await page.waitForTimeout(60000);
      await page.click('#pause');
      await page.waitForFunction(() => window.cockpit.status && window.cockpit.status.paused);
      await page.waitForTimeout(1000);  // the last frames land
      const fresh = await openPage(big.context, cruise.url);
      const whole = [[0, 0, (await fresh.evaluate(() => window.cockpit.view.width)),
        (await fresh.evaluate(() => window.cockpit.view.height))]];
      assert.deepEqual(await hashes(page, whole), await hashes(fresh, whole), 'the canvases differ');
      assert.ok((await page.evaluate(() => window.cockpit.frames)) > 100, 'the page was kept up by frames');
      await page.click('#pause');
      await fresh.close();
    });
    await page.close();
  } finally {
    await big.close();
    cruise.child.kill('SIGTERM');
  }
});
