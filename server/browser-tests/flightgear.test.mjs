// A pilot flying the jet from the panel in the browser: a real FlightGear, headless, on
// the ILS approach; `panelhost serve --sim flightgear` linked to it; Debian's Chromium
// showing the page. Checks in the page that the panel is flagged NO DATA until the link is
// live, that the strip then names the state plainly, that the primary flight
// display's airspeed reads a flying aircraft, and that the gear lever clicked in the page
// reaches FlightGear and comes back in the picture.
//
// Meant to run in a network namespace of its own with loopback alone (the CTest entry
// flightgear.browser does so): FlightGear and the link then use their default ports
// without meeting anything else on the machine.
//
//   PANELHOST   the program (default: build/default/bin/panelhost from the top folder)
//   CHROMIUM    the browser (default: chromium on PATH)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { top, program, placement, geometry, numbers, serve, browser, open, at, signature } from './browser.mjs';

// The whole panel at one page pixel per panel pixel: the page's pictures then have the
// pixels of the host's own renderings.
// The window is a little taller than the panel (1800 x 1150): the status strip stands above it.
const WINDOW = { width: 1800, height: 1150 + 40 };
const PFD = placement('pfd_display'), GEAR = placement('gear_lever');
const pfd = geometry('pfd_display');
// The airspeed tape's window (SPEED_TAPE: at x, y; window width, height) left of the
// selected-speed marker, less the rows of the drum counters' box round the units drum
// (SPEED_UNITS), whose rolling drums seldom stand at a whole knot.
const TAPE = (() => {
  const [x, y, , , , , , height] = numbers(pfd, 'SPEED_TAPE');
  const [markerX] = numbers(pfd, 'SPEED_MARKER');
  const [, unitsY, , , , , , unitsHeight] = numbers(pfd, 'SPEED_UNITS');
  return { x, y, width: markerX - 1 - x, height, skip: [unitsY - 8 - y, unitsY + unitsHeight + 9 - y] };
})();
// The gear lever's one area, the knob's travel: the picture that shows the handle.
const [leverX, leverY, leverW, leverH] = numbers(geometry('gear_lever'), 'LEVER_AREA');
const GEAR_LEVER = [GEAR.x + leverX, GEAR.y + leverY, leverW, leverH];
const GEAR_LEVER_MIDDLE = [GEAR.x + leverX + leverW / 2, GEAR.y + leverY + leverH / 2];
// Reference speeds for the tape, 1 kt (2.5 pixels of tape) apart. They are drawn while
// FlightGear starts, which takes longer.
const SPEEDS = Array.from({ length: 301 }, (_, i) => i);

let flightgear, flightgearLog = '', server, chromium, pngs;

// The primary flight display drawn by the host at each reference airspeed, powered, with
// the speed mode as the approach is handed over (SPD holding 160 kt: its marker on the tape).
function renderReferences() {
  const dir = mkdtempSync(join(tmpdir(), 'cockpit-speeds-'));
  const lines = ['load panel_state pfd_display', 'token BATTERY_VOLTAGE 24', 'token MASTER_BATTERY 1',
                 'token SPD_MODE 1', 'token SELECTED_SPEED 160'];
  for (const v of SPEEDS) lines.push(`token AIRSPEED ${v}`, 'tick 2', `render ${join(dir, `${v}.png`)} pfd_display`);
  writeFileSync(join(dir, 'speeds.panel'), lines.join('\n') + '\n');
  execFileSync(program, ['run', join(dir, 'speeds.panel')], { stdio: ['ignore', 'ignore', 'inherit'] });
  const pngs = SPEEDS.map((v) => readFileSync(join(dir, `${v}.png`)).toString('base64'));
  rmSync(dir, { recursive: true, force: true });
  return pngs;
}

before(async () => {
  flightgear = spawn(join(top, 'scripts/flightgear'), ['--headless', '--state', 'approach'],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const keep = (d) => { flightgearLog = (flightgearLog + d).slice(-4000); };
  flightgear.stdout.on('data', keep);
  flightgear.stderr.on('data', keep);
  pngs = renderReferences();
  server = await serve(['--sim', 'flightgear']);
  chromium = await browser(WINDOW);
});

after(async () => {
  await chromium?.close();
  server?.child.kill('SIGTERM');
  if (flightgear && flightgear.exitCode === null && flightgear.signalCode === null) {
    const gone = new Promise((done) => flightgear.on('exit', done));
    flightgear.kill('SIGTERM');
    await gone;
  }
});

// The references' tape rectangles, decoded in the page and kept there.
async function loadReferences(page) {
  await page.evaluate(async ([list, r]) => {
    window.references = [];
    for (const base64 of list) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(r.width, r.height);
      canvas.getContext('2d').drawImage(picture, -r.x, -r.y);
      picture.close();
      window.references.push(canvas.getContext('2d').getImageData(0, 0, r.width, r.height).data);
    }
  }, [pngs, TAPE]);
}

// The airspeed the page's tape shows: the nearest reference (mean difference per colour
// channel), with how much nearer it is than the typical one (a tape that shows no speed,
// such as the unpowered screen, is about as far from all of them).
async function readAirspeed(page) {
  const d = await page.evaluate(([x, y, r]) => {
    const tape = document.getElementById('panel').getContext('2d').getImageData(x, y, r.width, r.height).data;
    const [from, to] = r.skip;
    return window.references.map((ref) => {
      let sum = 0, n = 0;
      for (let row = 0; row < r.height; ++row) {
        if (row >= from && row < to) continue;
        for (let i = row * r.width * 4, end = i + r.width * 4; i < end; i += 4, n += 3)
          sum += Math.abs(tape[i] - ref[i]) + Math.abs(tape[i + 1] - ref[i + 1]) + Math.abs(tape[i + 2] - ref[i + 2]);
      }
      return sum / n;
    });
  }, [PFD.x + TAPE.x, PFD.y + TAPE.y, TAPE]);
  const best = d.indexOf(Math.min(...d));
  const median = [...d].sort((a, b) => a - b)[Math.floor(d.length / 2)];
  return { knots: SPEEDS[best], distance: d[best], median };
}

async function until(what, limit, check) {
  const end = Date.now() + limit;
  for (;;) {
    const result = await check();
    if (result) return result;
    const ended = flightgear.exitCode !== null || flightgear.signalCode !== null;
    if (ended || Date.now() > end)
      assert.fail(`${what} within ${limit / 1000} s${ended ? ' (FlightGear ended)' : ''}\nFlightGear said:\n${flightgearLog}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

test('a pilot flies the jet from the panel in the browser', async (t) => {
  const page = await open(chromium.context, server.url);
  await loadReferences(page);
  assert.equal((await page.evaluate(() => window.cockpit.view.scale)), 1, 'one page pixel per panel pixel');

  await t.test('the status shows the link live, and flags the panel until then', async () => {
    // Each look at the page: whether the link is current, and whether the strip is amber
    // with the NO DATA flag shown over the panel.
    const look = () => page.evaluate(() => ({
      current: window.cockpit.status.current === true,
      flagged: document.getElementById('status').classList.contains('warning') &&
               document.getElementById('no-data')?.hidden === false,
    }));
    const unflagged = [];
    await until('no live FlightGear', 90000, async () => {
      const seen = await look();
      if (!seen.current && !seen.flagged) unflagged.push(seen);
      return seen.current;
    });
    assert.deepEqual(unflagged, [], 'a link not current shows as such');
    assert.match(await page.textContent('#simulator'), /^FlightGear · flightgear · running$/);
    assert.equal((await look()).flagged, false, 'a live link neither amber nor flagged');
    assert.equal(await page.inputValue('#state'), 'flightgear', 'the state selector names the state');
  });

  await t.test('the airspeed tape reads a flying aircraft', async () => {
    // FlightGear flies from a few seconds after its first records.
    let seen;
    await until('no flying airspeed on the primary flight display', 30000, async () => {
      seen = await readAirspeed(page);
      return seen.knots >= 100 && seen.knots <= 260 && seen.distance < seen.median / 2;
    });
    console.log(`airspeed tape reads ${seen.knots} kt (nearest reference ${seen.distance.toFixed(1)}, ` +
      `typical ${seen.median.toFixed(1)})`);
  });

  await t.test('the gear lever clicked in the page goes up and down', async () => {
    // Three times round, timed from the click to the handle's new picture in the page.
    const p = await at(page, ...GEAR_LEVER_MIDDLE);
    const down = await signature(page, ...GEAR_LEVER);
    const latencies = [];
    for (let round = 0; round < 3; ++round) {
      for (const [what, expect] of [['up', (s) => s !== down], ['down', (s) => s === down]]) {
        const clicked = Date.now();
        await page.mouse.click(p.x, p.y);
        await until(`the gear lever did not go ${what}`, 5000, async () => expect(await signature(page, ...GEAR_LEVER)));
        latencies.push(Date.now() - clicked);
      }
    }
    latencies.sort((a, b) => a - b);
    console.log(`gear lever click to picture: median ${latencies[latencies.length / 2]} ms, ` +
      `worst ${latencies[latencies.length - 1]} ms over ${latencies.length} clicks`);
  });

  await page.close();
});
