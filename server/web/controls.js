'use strict';
// Keys and game controllers: the bindings file's inputs (served as /bindings.json) turned
// into named actions for the host (cockpit.js carries them as `act` messages). A
// binding to `press` holds its control while the input is down; any other action is
// done once each time the input goes down. `?` shows the bindings. Flight-control
// bindings ("flight ...") are the flight input's, not this file's.
(() => {
  const cockpit = window.cockpit;
  const bindings = { keys: {}, buttons: {}, axes: {} };
  cockpit.bindings = bindings;
  const held = new Map();  // input -> the control its press holds

  fetch('bindings.json').then((r) => r.json()).then((b) => {
    Object.assign(bindings, b);
    showBindings();
  });

  function down(input, action) {
    if (!action || action.startsWith('flight ') || held.has(input)) return;
    const words = action.trim().split(/\s+/);
    if (words[0] === 'press') held.set(input, words[1]);
    cockpit.act(action);
  }
  function up(input) {
    if (!held.has(input)) return;
    const control = held.get(input);
    held.delete(input);
    cockpit.act(`release ${control}`);
  }

  // Keys by their place on the keyboard, so that a binding means the same key on any
  // layout: KeyG is G, Digit1 is 1.
  const place = (event) => event.code.replace(/^(Key|Digit)(?=.)/, '');
  const named = (event) => (event.ctrlKey ? 'Ctrl+' : '') + (event.altKey ? 'Alt+' : '') + (event.shiftKey ? 'Shift+' : '') + place(event);

  window.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLSelectElement || event.target instanceof HTMLInputElement) return;
    if (event.key === '?' || (event.key === 'Escape' && !overlay.hidden)) {
      overlay.hidden = !overlay.hidden;
      event.preventDefault();
      return;
    }
    const action = bindings.keys[named(event)];
    if (!action) return;
    event.preventDefault();
    if (!event.repeat) down(`key ${place(event)}`, action);
  });
  // The key goes up whatever the modifiers are by then.
  window.addEventListener('keyup', (event) => up(`key ${place(event)}`));
  window.addEventListener('blur', () => { for (const input of [...held.keys()]) up(input); });

  // Game controllers, read once an animation frame while one is connected. An axis
  // pushed past half way is the button "<n>+" or "<n>-".
  const pads = new Map();  // index -> what its buttons and axis halves were
  let polling = false;
  function poll() {
    let any = false;
    for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
      if (!pad) continue;
      any = true;
      if (!pads.has(pad.index)) pads.set(pad.index, { buttons: [], axes: [] });
      const was = pads.get(pad.index);
      pad.buttons.forEach((button, i) => {
        const now = Boolean(button.pressed);
        if (now === Boolean(was.buttons[i])) return;
        was.buttons[i] = now;
        const input = `pad ${pad.index} button ${i}`;
        if (now) down(input, bindings.buttons[String(i)]);
        else up(input);
      });
      pad.axes.forEach((value, i) => {
        const now = value > 0.5 ? '+' : value < -0.5 ? '-' : '';
        const before = was.axes[i] || '';
        if (now === before) return;
        was.axes[i] = now;
        if (before) up(`pad ${pad.index} axis ${i}${before}`);
        if (now) down(`pad ${pad.index} axis ${i}${now}`, bindings.axes[`${i}${now}`]);
      });
    }
    polling = any;
    if (polling) requestAnimationFrame(poll);
  }
  window.addEventListener('gamepadconnected', () => {
    if (!polling) {
      polling = true;
      requestAnimationFrame(poll);
    }
  });
  window.addEventListener('gamepaddisconnected', (event) => {
    const index = event.gamepad.index;
    for (const input of [...held.keys()]) if (input.startsWith(`pad ${index} `)) up(input);
    pads.delete(index);
  });

  const overlay = document.getElementById('bindings');
  function showBindings() {
    const rows = [];
    const row = (input, action) => {
      const tr = document.createElement('tr');
      for (const text of [input, action]) tr.appendChild(document.createElement('td')).textContent = text;
      rows.push(tr);
    };
    for (const [key, action] of Object.entries(bindings.keys)) row(key, action);
    for (const [button, action] of Object.entries(bindings.buttons)) row(`button ${button}`, action);
    for (const [axis, action] of Object.entries(bindings.axes)) row(`axis ${axis}`, action);
    overlay.querySelector('tbody').replaceChildren(...rows);
  }
})();
