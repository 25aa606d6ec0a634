'use strict';
// Flight controls from the page: the keyboard, a game controller (Gamepad API) and, for
// touch, an on-screen side-stick with a thrust lever, pitch trim and brakes, shown or
// hidden from the status strip. Each control goes to the host as `control <name> <value>` when it
// changes, at most once an animation frame; the host's simulator holds it until the next.
//
// The bindings are data (BINDINGS): the keys and axes the shared bindings file of the
// panel's controls will take over.
window.flightControls = ({ send }) => {
  const BINDINGS = {
    // Held keys drive their control toward `to` at `rate` a second; let go, it centres
    // at `back` a second. The arrows are the stick: down pulls, as on a stick.
    hold: [
      { key: 'ArrowDown', control: 'pitch', to: 1, rate: 1.5, back: 3 },
      { key: 'ArrowUp', control: 'pitch', to: -1, rate: 1.5, back: 3 },
      { key: 'ArrowLeft', control: 'roll', to: -1, rate: 2, back: 4 },
      { key: 'ArrowRight', control: 'roll', to: 1, rate: 2, back: 4 },
      { key: 'z', control: 'yaw', to: -1, rate: 2, back: 4 },
      { key: 'x', control: 'yaw', to: 1, rate: 2, back: 4 },
      { key: ',', control: 'steering', to: -1, rate: 2, back: 4 },
      { key: '.', control: 'steering', to: 1, rate: 2, back: 4 },
      { key: 'b', control: 'brake_left', to: 1, rate: 4, back: 8 },
      { key: 'b', control: 'brake_right', to: 1, rate: 4, back: 8 },
    ],
    // Each press (and each repeat of a held key) steps a control that stays where it is put.
    step: [
      { key: 'PageUp', control: 'thrust', by: 0.05 },
      { key: 'PageDown', control: 'thrust', by: -0.05 },
      { key: 'Home', control: 'pitch_trim', by: 0.02 },
      { key: 'End', control: 'pitch_trim', by: -0.02 },
    ],
    // A controller of the standard mapping: axes -1 to 1 (y down), buttons 0 to 1.
    axes: [
      { axis: 0, control: 'roll', scale: 1 },
      { axis: 1, control: 'pitch', scale: 1 },  // stick back pulls
      { axis: 2, control: 'yaw', scale: 1 },
    ],
    buttons: [
      { button: 6, control: 'brake_left' },
      { button: 7, control: 'brake_right' },
    ],
    steppingButtons: [
      { button: 12, control: 'thrust', by: 0.01 },  // per frame held
      { button: 13, control: 'thrust', by: -0.01 },
    ],
    deadZone: 0.08,
  };
  const RANGES = {
    pitch: [-1, 1], roll: [-1, 1], yaw: [-1, 1], pitch_trim: [-1, 1],
    brake_left: [0, 1], brake_right: [0, 1], thrust: [0, 1], steering: [-1, 1],
  };
  const clamp = (name, v) => Math.min(RANGES[name][1], Math.max(RANGES[name][0], v));

  const values = Object.fromEntries(Object.keys(RANGES).map((n) => [n, 0]));  // what the page holds
  const sent = {};                                                            // what the host has
  const held = new Set();                                                     // keys down
  const stick = { active: false, x: 0, y: 0 };                                // the on-screen stick
  const brakesButton = { down: false };
  let padWas = {};                                                            // the controller's last values
  let last = performance.now();

  function flush() {
    for (const [name, v] of Object.entries(values)) {
      const rounded = Math.round(v * 1000) / 1000;
      if (sent[name] === rounded) continue;
      sent[name] = rounded;
      send(`control ${name} ${rounded}`);
    }
  }

  const editing = (event) => ['INPUT', 'SELECT', 'TEXTAREA'].includes(event.target.tagName);
  const keyOf = (event) => (event.key.length === 1 ? event.key.toLowerCase() : event.key);
  window.addEventListener('keydown', (event) => {
    if (editing(event) || event.ctrlKey || event.metaKey || event.altKey) return;
    const key = keyOf(event);
    const stepping = BINDINGS.step.filter((b) => b.key === key);
    for (const b of stepping) values[b.control] = clamp(b.control, values[b.control] + b.by);
    const holding = BINDINGS.hold.some((b) => b.key === key);
    if (holding) held.add(key);
    if (holding || stepping.length) event.preventDefault();
  });
  window.addEventListener('keyup', (event) => held.delete(keyOf(event)));
  // Keys let go while the page was away would stay held.
  window.addEventListener('blur', () => held.clear());

  // The held keys, the stick and the controller, once an animation frame.
  function frame(now) {
    const dt = Math.min(0.1, (now - last) / 1000);
    last = now;
    const driven = new Set();
    for (const b of BINDINGS.hold) {
      if (!held.has(b.key)) continue;
      driven.add(b.control);
      const v = values[b.control];
      values[b.control] = b.to > v ? Math.min(b.to, v + b.rate * dt) : Math.max(b.to, v - b.rate * dt);
    }
    for (const b of BINDINGS.hold) {
      if (driven.has(b.control) || stick.active && (b.control === 'pitch' || b.control === 'roll')) continue;
      if (b.control.startsWith('brake') && brakesButton.down) continue;
      const v = values[b.control];
      if (v !== 0 && !padDriven.has(b.control)) values[b.control] = v > 0 ? Math.max(0, v - b.back * dt) : Math.min(0, v + b.back * dt);
    }
    if (stick.active) {
      values.roll = stick.x;
      values.pitch = stick.y;
    }
    if (brakesButton.down) values.brake_left = values.brake_right = 1;
    gamepad();
    flush();
    requestAnimationFrame(frame);
  }

  // A controller's axes set their controls while they are off centre or have just come
  // back to it; the keys keep the others.
  const padDriven = new Set();
  function gamepad() {
    padDriven.clear();
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const pad = Array.from(pads).find((p) => p && p.connected);
    if (!pad) return;
    const now = {};
    for (const b of BINDINGS.axes) {
      const raw = pad.axes[b.axis] || 0;
      now[b.control] = Math.abs(raw) < BINDINGS.deadZone ? 0 : raw * b.scale;
    }
    for (const b of BINDINGS.buttons) now[b.control] = pad.buttons[b.button] ? pad.buttons[b.button].value : 0;
    for (const [control, v] of Object.entries(now)) {
      if (v === 0 && !padWas[control]) continue;
      values[control] = clamp(control, v);
      padDriven.add(control);
    }
    padWas = now;
    for (const b of BINDINGS.steppingButtons)
      if (pad.buttons[b.button] && pad.buttons[b.button].pressed) values[b.control] = clamp(b.control, values[b.control] + b.by);
  }

  // The on-screen side-stick: a drag inside its ring moves the stick (down pulls), and
  // it springs back when let go; a lever beside it sets the thrust; a button holds both
  // brakes.
  const pad = document.createElement('div');
  pad.id = 'flight';
  pad.hidden = localStorage.getItem('cockpit.stick') !== '1';
  pad.innerHTML = '<div id="stick-ring"><div id="stick-knob"></div></div>' +
    '<input id="thrust" type="range" min="0" max="1" step="0.01" value="0" aria-label="thrust" orient="vertical">' +
    '<span id="trim"><button id="trim-up" type="button">Trim ▲</button><button id="trim-down" type="button">Trim ▼</button></span>' +
    '<button id="brakes" type="button">Brakes</button>';
  document.body.appendChild(pad);
  const ring = pad.querySelector('#stick-ring'), knob = pad.querySelector('#stick-knob');
  const thrust = pad.querySelector('#thrust'), brakes = pad.querySelector('#brakes');
  function moveStick(event) {
    const box = ring.getBoundingClientRect();
    const r = box.width / 2;
    let x = (event.clientX - box.left - r) / r, y = (event.clientY - box.top - r) / r;
    const length = Math.hypot(x, y);
    if (length > 1) { x /= length; y /= length; }
    stick.x = x;
    stick.y = y;
    knob.style.transform = `translate(${x * r * 0.7}px, ${y * r * 0.7}px)`;
  }
  ring.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    ring.setPointerCapture(event.pointerId);
    stick.active = true;
    moveStick(event);
  });
  ring.addEventListener('pointermove', (event) => { if (stick.active) moveStick(event); });
  const centre = () => {
    stick.active = false;
    values.pitch = values.roll = 0;
    knob.style.transform = '';
  };
  ring.addEventListener('pointerup', centre);
  ring.addEventListener('pointercancel', centre);
  thrust.addEventListener('input', () => { values.thrust = clamp('thrust', Number(thrust.value)); });
  // Trim ▲ is nose up, as Home is.
  for (const [id, by] of [['#trim-up', 0.02], ['#trim-down', -0.02]])
    pad.querySelector(id).addEventListener('click', () => { values.pitch_trim = clamp('pitch_trim', values.pitch_trim + by); });
  brakes.addEventListener('pointerdown', (event) => { event.preventDefault(); brakesButton.down = true; });
  const release = () => { brakesButton.down = false; };
  brakes.addEventListener('pointerup', release);
  brakes.addEventListener('pointerleave', release);
  brakes.addEventListener('pointercancel', release);

  requestAnimationFrame(frame);

  return {
    values,
    // The stick shown or hidden; the choice is kept.
    toggle() {
      pad.hidden = !pad.hidden;
      localStorage.setItem('cockpit.stick', pad.hidden ? '0' : '1');
      thrust.value = String(values.thrust);
      return !pad.hidden;
    },
    shown: () => !pad.hidden,
    // After a reconnection or a reset the page starts over: the stick, rudder, tiller and
    // brakes centred and sent so (a page gone mid-press left them held), the levers and
    // the trim where the host's state has them until they are moved here.
    forget() {
      for (const name of Object.keys(values)) {
        values[name] = 0;
        if (name === 'thrust' || name === 'pitch_trim') sent[name] = 0;
        else delete sent[name];
      }
      thrust.value = '0';
    },
  };
};
