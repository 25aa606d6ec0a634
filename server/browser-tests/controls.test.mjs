// Keys, game controllers and the wheel in a real browser, through the default bindings:
// each input's named action reaches the host, which answers it; a held key holds a
// repeating control; the wheel turns a knob the way it turns.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { program, placement, serve, browser, open as openPage, at, pixels, signature } from './browser.mjs';

let server, chromium, page, controls, hasModel;

before(async () => {
  hasModel = /cold-and-dark/.test(execFileSync(program, ['serve', '--help'], { encoding: 'utf8' }));
  server = await serve(hasModel ? ['--sim', 'cold-and-dark'] : ['--sim', 'tokens']);
  chromium = await browser({ width: 1600, height: 1000 });
  // A game controller the test presses the buttons of.
  await chromium.context.addInitScript(() => {
    const pad = { index: 0, id: 'test pad', connected: true, buttons: [], axes: [0, 0, 0, 0] };
    for (let i = 0; i < 17; ++i) pad.buttons.push({ pressed: false, value: 0 });
    window.testPad = pad;
    navigator.getGamepads = () => [pad];
  });
  page = await openPage(chromium.context, server.url);
  controls = await page.evaluate(() => fetch('controls.json').then((r) => r.json()));
});

after(async () => {
  await chromium?.close();
  server?.child.kill('SIGTERM');
});

const control = (name) => controls.find((c) => c.name === name);

// The panel pixel at the centre of a named area.
function centre(name) {
  const c = control(name), p = placement(c.module);
  return [p.x + c.rect[0] + c.rect[2] / 2, p.y + c.rect[1] + c.rect[3] / 2];
}

// The host's answer to the next action the page sends.
async function answered(what, input) {
  const n = await page.evaluate(() => window.cockpit.actions.length);
  await input();
  await page.waitForFunction((k) => window.cockpit.actions.length > k, n, { timeout: 3000 })
    .catch(() => assert.fail(`${what}: no action reached the host`));
  return page.evaluate((k) => window.cockpit.actions[k], n);
}

async function wheel(name, deltaY) {
  const p = await at(page, ...centre(name));
  await page.mouse.move(p.x, p.y);
  await page.mouse.wheel(0, deltaY);
}

async function padButton(i, pressed) {
  await page.evaluate(([b, on]) => {
    window.testPad.buttons[b] = { pressed: on, value: on ? 1 : 0 };
    window.dispatchEvent(new Event('gamepadconnected'));
  }, [i, pressed]);
}

test('controls.json names every area and light with its kind and rectangle', () => {
  for (const [name, kind] of [['electrical_panel.BATTERY', 'click'], ['guidance_panel.HDG_UP', 'repeat'],
    ['throttle_quadrant.TOWARD_FULL', 'drag'], ['guidance_panel.AP_LIGHT', 'light']]) {
    assert.equal(control(name)?.kind, kind, name);
    assert.equal(control(name).rect.length, 4);
  }
  assert.equal(control('guidance_panel.HDG_DOWN').knob, 'guidance_panel.HDG');
});

test('bindings through the page', async (t) => {
  await page.waitForFunction(() => Object.keys(window.cockpit.bindings.keys).length > 0);
  const cases = [
    ['key G clicks the gear lever', () => page.keyboard.press('g'), 'click gear_lever.LEVER'],
    ['key M clicks the battery knob', () => page.keyboard.press('m'), 'click electrical_panel.BATTERY'],
    ['Shift+3 clicks the left starter\'s knob', () => page.keyboard.press('Shift+Digit3'), 'click left_starter.KNOB'],
    ['controller button 3 clicks the gear lever', () => padButton(3, true), 'click gear_lever.LEVER'],
    ['the wheel up on the heading knob\'s left half turns the bug up', () => wheel('guidance_panel.HDG_DOWN', -100),
      'turn guidance_panel.HDG 1'],
    ['the wheel down on its right half turns it down', () => wheel('guidance_panel.HDG_UP', 100),
      'turn guidance_panel.HDG -1'],
  ];
  for (const [what, input, action] of cases) {
    await t.test(what, async () => {
      const answer = await answered(what, input);
      assert.equal(answer.action, action);
      assert.equal(answer.error, undefined, answer.error);
    });
  }
  await padButton(3, false);
});

test('a held key holds a repeating control, and letting go releases it', async (t) => {
  if (!hasModel) return t.skip('no aircraft model in this build: nothing turns the heading');
  const pfd = placement('pfd_display');
  const rose = [pfd.x + 60, pfd.y + 250, 240, 200];
  // Powered (key M above), the rose stands still until the key goes down.
  await page.waitForTimeout(600);
  const still = async (ms) => {
    const seen = new Set();
    for (const end = Date.now() + ms; Date.now() < end; await page.waitForTimeout(40)) seen.add(await signature(page, ...rose));
    return seen.size;
  };
  assert.equal(await still(400), 1, 'the heading rose stands still before');
  const n = await page.evaluate(() => window.cockpit.actions.length);
  await page.keyboard.down('BracketRight');
  const moved = await still(1500);
  await page.keyboard.up('BracketRight');
  assert.ok(moved >= 4, `the heading marker moved ${moved - 1} times while the key was held`);
  await page.waitForFunction((k) => window.cockpit.actions.length >= k + 2, n);
  const sent = await page.evaluate((k) => window.cockpit.actions.slice(k).map((a) => a.action), n);
  assert.deepEqual(sent.slice(0, 2), ['press guidance_panel.HDG_UP', 'release guidance_panel.HDG_UP']);
  await page.waitForTimeout(300);
  assert.equal(await still(400), 1, 'and stops when the key goes up');
});

test('? shows the bindings', async () => {
  assert.equal(await page.isVisible('#bindings'), false);
  await page.keyboard.press('?');
  assert.equal(await page.isVisible('#bindings'), true);
  const text = await page.textContent('#bindings');
  assert.match(text, /G\s*click gear_lever\.LEVER/);
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#bindings'), false);
});

test('a refused action is answered with its error', async () => {
  const answer = await answered('a bad action', () => page.evaluate(() => window.cockpit.act('click nowhere.NOTHING')));
  assert.match(answer.error, /unknown control 'nowhere.NOTHING'/);
});
