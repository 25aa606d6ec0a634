'use strict';
// The live cockpit page. It shows the pictures the host draws, each where the host says,
// and sends the pointer back to the host. It draws nothing of its own: every pixel of
// the panel comes from the host's renderer, at this window's size and pixel ratio.
(() => {
  const canvas = document.getElementById('panel');
  const context = canvas.getContext('2d');
  let shown = null;  // the canvas's pixels, which differences apply to
  const region = (new URLSearchParams(location.search).get('region') || '').replace(/[^A-Za-z0-9_-]/g, '');
  const $ = (id) => document.getElementById(id);

  // What the page has seen, for the curious and for the browser tests and benchmarks:
  // `applying` sums the milliseconds from each frame's arrival to its pixels shown, and
  // `onFrame`, when set, hears of every frame shown.
  const seen = {
    frames: 0, lastFrame: null, applying: 0, onFrame: null, sounds: [], view: null, status: null, connected: false,
    actions: [],
  };
  window.cockpit = seen;

  let socket = null;
  let night = false;
  let muted = localStorage.getItem('cockpit.muted') === '1';
  let paused = false;
  let shownState = null;    // the simulator's state the selector was last set to
  let pointer = null;       // the pointer holding the button
  let pendingMove = null;   // the latest move, sent once per animation frame
  let drawing = Promise.resolve();  // frames and views are applied in arrival order

  const sounds = { click: 'click.wav', switch: 'switch.wav' };
  const audio = {};
  for (const [name, file] of Object.entries(sounds)) audio[name] = new Audio(file);

  function send(text) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(text);
  }
  // Named actions, for the keys and game controllers (controls.js).
  seen.act = (action) => send(`act ${action}`);
  // The flight controls have a module of their own (flight.js).
  const flight = window.flightControls ? window.flightControls({ send }) : null;
  seen.flight = flight && flight.values;
  // The panel has the window below the status strip.
  const strip = () => $('status').offsetHeight;
  function sendView() {
    const ratio = window.devicePixelRatio || 1;
    send(`view ${Math.max(1, innerWidth)} ${Math.max(1, innerHeight - strip())} ${ratio}` + (region ? ` ${region}` : ''));
  }

  function connect() {
    socket = new WebSocket(`${location.protocol === 'https:' ? 'wss' : 'ws'}://${location.host}/ws`);
    socket.binaryType = 'arraybuffer';
    socket.onopen = () => {
      seen.connected = true;
      showStatus();
      sendView();
      if (night) send('night 1');
      if (flight) flight.forget();
    };
    socket.onclose = () => {
      seen.connected = false;
      pointer = null;
      showStatus();
      setTimeout(connect, 1000);
    };
    socket.onmessage = (event) => {
      if (typeof event.data !== 'string') return frame(event.data);
      const message = JSON.parse(event.data);
      if (message.type === 'view') drawing = drawing.then(() => view(message));
      else if (message.type === 'status') status(message);
      else if (message.type === 'sound') sound(message.sound);
      else if (message.type === 'cursor') canvas.style.cursor = message.cursor;
      else if (message.type === 'action') seen.actions.push(message);
    };
  }

  // The canvas takes the size the host draws at; CSS shrinks it back to the window.
  function view(message) {
    seen.view = message;
    const ratio = window.devicePixelRatio || 1;
    canvas.width = message.width;
    canvas.height = message.height;
    shown = new ImageData(message.width, message.height);
    const width = message.width / ratio, height = message.height / ratio;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    canvas.style.left = `${Math.max(0, (innerWidth - width) / 2)}px`;
    canvas.style.top = `${strip() + Math.max(0, (innerHeight - strip() - height) / 2)}px`;
  }

  // u32 frame, u16 count, u16 flags; per rectangle u16 x, y, width, height; then one
  // zlib stream of the rectangles' RGBA pixels, rectangle after rectangle: with flag 1
  // their difference (XOR) against what the canvas shows, else the pixels themselves.
  function frame(buffer) {
    const arrived = performance.now();
    const data = new DataView(buffer);
    const number = data.getUint32(0, true);
    const count = data.getUint16(4, true);
    const difference = (data.getUint16(6, true) & 1) !== 0;
    const rects = [];
    for (let i = 0; i < count; ++i) {
      const at = 8 + 8 * i;
      rects.push([data.getUint16(at, true), data.getUint16(at + 2, true),
        data.getUint16(at + 4, true), data.getUint16(at + 6, true)]);
    }
    // Inflating starts at once, beside the frames still being put.
    const inflated = new Response(new Blob([new Uint8Array(buffer, 8 + 8 * count)]).stream()
      .pipeThrough(new DecompressionStream('deflate'))).arrayBuffer();
    drawing = drawing.then(async () => {
      try {
        const pixels = new Uint32Array(await inflated);
        const into = new Uint32Array(shown.data.buffer);
        let at = 0;
        for (const [x, y, width, height] of rects) {
          if (x + width > shown.width || y + height > shown.height) throw new Error('a rectangle outside the canvas');
          for (let row = y; row < y + height; ++row, at += width) {
            const start = row * shown.width + x;
            if (difference) for (let i = 0; i < width; ++i) into[start + i] ^= pixels[at + i];
            else into.set(pixels.subarray(at, at + width), start);
          }
          context.putImageData(shown, 0, 0, x, y, width, height);
        }
        seen.frames += 1;
        seen.lastFrame = { number, at: performance.now(), rects };
        seen.applying += seen.lastFrame.at - arrived;
        if (seen.onFrame) seen.onFrame(seen.lastFrame);
      } catch (error) {
        console.error('a frame would not show', error);
      } finally {
        send(`ack ${number}`);
      }
    });
  }

  function sound(name) {
    seen.sounds.push(name);
    if (muted || !audio[name]) return;
    const player = audio[name].cloneNode();
    player.play().catch(() => {});  // a page nobody has touched yet may not play
  }

  function status(message) {
    seen.status = message;
    paused = message.paused;
    // The selector follows the simulator's state when that changes (a state reached later,
    // such as a link going live), and otherwise keeps the pilot's pick for Reset.
    const select = $('state');
    const rebuilt = select.options.length !== message.states.length;
    if (rebuilt) select.replaceChildren(...message.states.map((s) => new Option(s, s)));
    if (rebuilt || message.state !== shownState) {
      shownState = message.state;
      if (message.states.includes(message.state)) select.value = message.state;
    }
    showStatus();
  }

  function showStatus() {
    const s = seen.status;
    $('connection').textContent = seen.connected ? `connected${s && s.browsers > 1 ? ` (${s.browsers} browsers)` : ''}` : 'disconnected, reconnecting';
    $('status').classList.toggle('alert', !seen.connected);
    if (s) {
      $('simulator').textContent = `${s.model} · ${s.state} · ${s.paused ? 'paused' : 'running'}`;
      $('rate').textContent = `${s.rate.toFixed(1)} cycles/s`;
    }
    showLinkState(s);
    $('pause').textContent = paused ? 'Run' : 'Pause';
    $('night').setAttribute('aria-pressed', String(night));
    $('mute').setAttribute('aria-pressed', String(muted));
    $('mute').textContent = muted ? 'Sound off' : 'Sound on';
    $('stick').setAttribute('aria-pressed', String(Boolean(flight && flight.shown())));
  }

  // A simulator not heard, silent or crashed: the strip in the warning colour and a failure
  // flag over the panel, as real displays flag data they no longer have; never
  // valid-looking frozen readouts.
  function showLinkState(s) {
    const failed = Boolean(s && s.current === false);
    $('status').classList.toggle('warning', failed);
    let flag = $('no-data');
    if (!flag) {
      flag = document.createElement('div');
      flag.id = 'no-data';
      flag.setAttribute('role', 'alert');
      document.body.append(flag);
    }
    flag.hidden = !failed;
    if (!failed) return;
    flag.textContent = `NO DATA · ${s.state}`;
    const box = canvas.getBoundingClientRect();
    Object.assign(flag.style, { left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`, height: `${box.height}px` });
  }

  // Pointer: mouse, pen and fingers alike. A held finger repeats like a held button.
  function at(event) {
    const box = canvas.getBoundingClientRect();
    const x = (event.clientX - box.left) * canvas.width / box.width;
    const y = (event.clientY - box.top) * canvas.height / box.height;
    return `${x.toFixed(1)} ${y.toFixed(1)}`;
  }
  canvas.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || pointer !== null) return;
    event.preventDefault();
    pointer = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    send(`down ${at(event)}`);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (pointer !== null && event.pointerId !== pointer) return;
    if (pendingMove === null) requestAnimationFrame(sendMove);
    pendingMove = at(event);
  });
  // The latest move, if a lift has not sent it already.
  function sendMove() {
    if (pendingMove !== null) send(`move ${pendingMove}`);
    pendingMove = null;
  }
  const lift = (event) => {
    if (event.pointerId !== pointer) return;
    sendMove();
    pointer = null;
    send('up');
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    const notches = Math.min(10, Math.max(1, Math.round(Math.abs(event.deltaY) / 100)));
    if (event.deltaY !== 0) send(`wheel ${at(event)} ${event.deltaY < 0 ? notches : -notches}`);
  }, { passive: false });
  window.addEventListener('blur', () => { if (pointer !== null) { pointer = null; send('up'); } });
  // The host lets go of a button whose page has said nothing for a second (a page that
  // vanished without closing): while one is held, the page says it is still there.
  setInterval(() => { if (pointer !== null) send('ping'); }, 250);

  let resizing = null;
  window.addEventListener('resize', () => {
    clearTimeout(resizing);
    resizing = setTimeout(sendView, 120);
  });

  $('pause').addEventListener('click', () => send(`pause ${paused ? 0 : 1}`));
  $('reset').addEventListener('click', () => {
    send(`reset ${$('state').value}`);
    if (flight) flight.forget();
  });
  $('save').addEventListener('click', () => send('save'));
  $('stick').addEventListener('click', () => { if (flight) flight.toggle(); showStatus(); });
  $('night').addEventListener('click', () => { night = !night; send(`night ${night ? 1 : 0}`); showStatus(); });
  $('mute').addEventListener('click', () => {
    muted = !muted;
    localStorage.setItem('cockpit.muted', muted ? '1' : '0');
    showStatus();
  });

  showStatus();
  connect();
})();
