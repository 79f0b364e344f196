// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page: asks for the teacher code, then shows the class table with the facts of
// the desktop's teacher's view, each pupil's sets over time as a chart, the spreadsheet and a
// page to print. Every answer comes from the server's teacher requests, behind the session.
(function () {
  'use strict';
  const api = '../api/teacher/';
  const colours = ['#0b7a8f', '#d35400', '#6c3483', '#1e8449'];
  const $ = (id) => document.getElementById(id);
  let data = null;

  function show(loggedIn) {
    $('login').hidden = loggedIn;
    $('progress').hidden = !loggedIn;
    $('actions').hidden = !loggedIn;
    if (!loggedIn) $('code').focus();
  }

  function cell(row, text, className) {
    const td = document.createElement('td');
    if (className) td.className = className;
    td.textContent = text;
    row.appendChild(td);
    return td;
  }

  function slotText(slot) {
    return slot.problems ? slot.right + ' of ' + slot.problems : '–';
  }

  function render() {
    $('class-name').textContent = data.class ? '· ' + data.class : '';
    const nav = $('classes');
    nav.textContent = '';
    for (const name of data.classes) {
      const link = document.createElement('a');
      link.href = '../../' + encodeURIComponent(name) + '/teacher/';
      link.textContent = name;
      if (name === data.class) link.className = 'here';
      nav.appendChild(link);
    }
    const heads = $('heads');
    heads.textContent = '';
    for (const text of ['Name', 'Class/last name']
      .concat(data.modes.map((m) => m.lessonTitle + ': ' + m.modeName), ['Last set', 'Trend'])) {
      const th = document.createElement('th');
      th.textContent = text;
      heads.appendChild(th);
    }
    const filter = $('filter');
    const chosen = filter.value;
    filter.length = 1;
    for (const code of [...new Set(data.pupils.map((p) => p.recordName))].sort()) {
      filter.add(new Option(code, code, false, code === chosen));
    }
    const notes = $('notes');
    notes.textContent = '';
    for (const note of data.notes) {
      const item = document.createElement('li');
      item.textContent = note;
      notes.appendChild(item);
    }
    fillTable();
  }

  function fillTable() {
    const code = $('filter').value;
    const pupils = data.pupils.filter((p) => !code || p.recordName === code);
    const body = $('table').tBodies[0];
    body.textContent = '';
    for (const pupil of pupils) {
      const row = body.insertRow();
      cell(row, pupil.greetName);
      cell(row, pupil.recordName);
      for (const slot of pupil.slots) {
        const td = cell(row, slotText(slot), 'slot ' + slot.standing.replace(' ', '-'));
        const word = document.createElement('small');
        word.textContent = slot.standing;
        td.appendChild(word);
      }
      cell(row, pupil.lastSet || '–');
      cell(row, pupil.trend, pupil.trend ? 'trend-' + pupil.trend : '');
      row.tabIndex = 0;
      row.addEventListener('click', () => chart(pupil, row));
      row.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') chart(pupil, row);
      });
    }
    $('caption').textContent = pupils.length === 1 ? '1 pupil' : pupils.length + ' pupils';
    $('none').hidden = pupils.length > 0;
    $('download').href = api + 'export.csv';
  }

  function svg(name, attributes, text) {
    const element = document.createElementNS('http://www.w3.org/2000/svg', name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
    if (text !== undefined) element.textContent = text;
    return element;
  }

  // Each scored mode's sets in the order they were made, as the share answered right.
  async function chart(pupil, row) {
    for (const other of $('table').tBodies[0].rows) other.classList.remove('chosen');
    row.classList.add('chosen');
    const query = '?recordName=' + encodeURIComponent(pupil.recordName) +
      '&greetName=' + encodeURIComponent(pupil.greetName);
    const reply = await fetch(api + 'pupil' + query, { credentials: 'same-origin' });
    if (reply.status === 401) return show(false);
    const sets = (await reply.json()).sets;
    $('chart-box').hidden = false;
    $('chart-title').textContent = pupil.greetName + ' ' + pupil.recordName + ': ' +
      (sets.length === 1 ? '1 set' : sets.length + ' sets');
    const box = $('chart');
    box.textContent = '';
    const left = 48, right = 620, top = 16, bottom = 220;
    for (const share of [0, 50, 80, 100]) {
      const y = bottom - (bottom - top) * share / 100;
      box.appendChild(svg('line', { x1: left, x2: right, y1: y, y2: y,
        stroke: share === 80 ? '#9c9' : '#ddd', 'stroke-dasharray': share === 80 ? '4 3' : '' }));
      box.appendChild(svg('text', { x: left - 8, y: y + 4, 'text-anchor': 'end',
        'font-size': 12 }, share + '%'));
    }
    const step = sets.length > 1 ? (right - left) / (sets.length - 1) : 0;
    const legend = $('legend');
    legend.textContent = '';
    data.modes.forEach((mode, index) => {
      const points = [];
      sets.forEach((set, at) => {
        if (set.lesson !== mode.lesson || set.modeSlot !== mode.modeSlot || !set.problems) return;
        const x = sets.length > 1 ? left + at * step : (left + right) / 2;
        const y = bottom - (bottom - top) * set.right / set.problems;
        points.push([x, y, set]);
      });
      if (!points.length) return;
      box.appendChild(svg('polyline', { points: points.map((p) => p[0] + ',' + p[1]).join(' '),
        fill: 'none', stroke: colours[index], 'stroke-width': 2.5 }));
      for (const [x, y, set] of points) {
        const dot = svg('circle', { cx: x, cy: y, r: 4.5, fill: colours[index] });
        dot.appendChild(svg('title', {}, set.date + ' ' + set.time + ': ' + set.right + ' of ' +
          set.problems));
        box.appendChild(dot);
      }
      const item = document.createElement('li');
      const swatch = document.createElement('span');
      swatch.style.background = colours[index];
      item.append(swatch, mode.lessonTitle + ': ' + mode.modeName);
      legend.appendChild(item);
    });
    if (sets.length) {
      box.appendChild(svg('text', { x: left, y: bottom + 22, 'font-size': 12 }, sets[0].date));
      box.appendChild(svg('text', { x: right, y: bottom + 22, 'font-size': 12,
        'text-anchor': 'end' }, sets[sets.length - 1].date));
    }
  }

  async function load() {
    const reply = await fetch(api + 'class', { credentials: 'same-origin', cache: 'no-store' });
    if (reply.status === 401) return show(false);
    if (!reply.ok) {
      $('login-said').textContent = (await reply.json()).error;
      return show(false);
    }
    data = await reply.json();
    show(true);
    render();
  }

  $('login').addEventListener('submit', async (event) => {
    event.preventDefault();
    const said = $('login-said');
    said.textContent = 'Checking…';
    const reply = await fetch(api + 'session', {
      method: 'POST', credentials: 'same-origin', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ code: $('code').value }),
    });
    $('code').value = '';
    if (reply.ok) {
      said.textContent = '';
      return load();
    }
    const answer = await reply.json();
    said.textContent = answer.wait
      ? answer.error + ' Try again in ' + Math.ceil(answer.wait / 60) + ' min.' : answer.error;
  });
  $('filter').addEventListener('change', fillTable);
  $('print').addEventListener('click', () => window.print());
  $('logout').addEventListener('click', async () => {
    await fetch(api + 'logout', { method: 'POST', credentials: 'same-origin' });
    data = null;
    show(false);
  });
  load();
})();
