// The live page: the whole state arrives first on the event stream, then one update per change.
// Every text from the game goes in as text, never as markup.
"use strict";

const SVG = "http://www.w3.org/2000/svg";
const TICK = 1014;
const state = { rev: -1, texts: {}, game: null, box: null, shots: null, events: [] };

function t(key) {
  return state.texts[key] || key;
}

function el(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined && text !== null) e.textContent = String(text);
  return e;
}

// A text of the game (a name, a caption) keeps its own direction inside a page of the other.
function own(e) {
  e.dir = "auto";
  return e;
}

function svg(tag, attrs) {
  const e = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, String(v));
  return e;
}

// As on the printed box score: a cell of only zeros and slashes shows dots.
function dots(text) {
  text = String(text);
  return /^[0/]+$/.test(text) ? text.replace(/0/g, t(".")) : text;
}

function clockOf(units) {
  const m = Math.floor(units / 4), s = (units % 4) * 15;
  return String(m).padStart(2, "0") + ":" + String(s).padStart(2, "0");
}

function renderTexts() {
  const d = state.texts;
  document.documentElement.lang = d.lang || "en";
  document.documentElement.dir = d.dir || "ltr";
  document.getElementById("boxTitle").textContent = t("Box score");
  document.getElementById("eventsTitle").textContent = t("Event list");
  document.getElementById("chartTitle").textContent = t("Shooting map");
  document.getElementById("legend").textContent =
    t("Top:") + " " + t("Q1-Q2") + "   " + t("Bottom:") + " " + t("Q3-Q4 (OT)") +
    "   \u25CF " + t("made") + "   \u25CB " + t("missed");
  document.getElementById("notice").textContent =
    t("Statistics recorded live with Tallyhoop.") + " " +
    t("Unofficial until confirmed by the league.");
}

function renderGame() {
  const g = state.game;
  if (!g) return;
  for (const side of ["home", "away"]) {
    const team = g[side];
    document.getElementById(side + "Name").textContent = team.name;
    document.getElementById(side + "Score").textContent = team.score;
    document.getElementById(side + "Meta").textContent =
      t("Team fouls") + " " + team.fouls + " \u00B7 " + t("Time outs") + " " + team.timeoutsInPeriod;
  }
  document.getElementById("period").textContent = g.periodText;
  document.getElementById("clock").textContent = g.clock;
  document.getElementById("clockBox").classList.toggle("break", g.intermission);
  document.title = t("Live game") + ": " + g.home.name + " " + g.home.score + " - " +
    g.away.score + " " + g.away.name;
}

// The columns of a box-score row: [group, caption, cell of a row].
const COLUMNS = [
  ["", "Perc", r => r.min],
  ["", "Pont", r => dots(r.pts)],
  ["2-pointers", "M/A", r => dots(r.two.m + "/" + r.two.a)],
  ["2-pointers", "%", r => dots(r.two.pct)],
  ["3-pointers", "M/A", r => dots(r.three.m + "/" + r.three.a)],
  ["3-pointers", "%", r => dots(r.three.pct)],
  ["FG", "M/A", r => dots(r.fg.m + "/" + r.fg.a)],
  ["FG", "%", r => dots(r.fg.pct)],
  ["FTS", "M/A", r => dots(r.ft.m + "/" + r.ft.a)],
  ["FTS", "%", r => dots(r.ft.pct)],
  ["Rebs.", "D", r => dots(r.reb.d)],
  ["Rebs.", "O", r => dots(r.reb.o)],
  ["Rebs.", "T", r => dots(r.reb.t)],
  ["Foults", "F", r => dots(r.pf)],
  ["Foults", "KF", r => dots(r.fd)],
  ["", "SzL", r => dots(r.st)],
  ["", "EL", r => dots(r.to)],
  ["", "As", r => dots(r.as)],
  ["Blocks", "Blk", r => dots(r.blk)],
  ["Blocks", "H", r => dots(r.blkr)],
  ["", "VAL", r => dots(r.val)],
  ["", "+/-", r => (r.pm === undefined ? "" : r.pm > 0 ? "+" + r.pm : String(r.pm))],
];

// A line before each group; a signed figure keeps its sign in front in right-to-left pages.
function cellClass(i) {
  const classes = [];
  if (i > 0 && COLUMNS[i][0] !== COLUMNS[i - 1][0]) classes.push("sep");
  if (COLUMNS[i][1] === "+/-") classes.push("signed");
  return classes.join(" ") || null;
}

function caption(key) {
  return key === "M/A" ? t("M") + "/" + t("A") : t(key);
}

function boxTable(team, side) {
  const wrap = document.getElementById(side === "home" ? "boxHome" : "boxAway");
  wrap.replaceChildren();
  const title = own(el("h3", null, team.name + " "));
  if (team.coach) title.append(el("span", "coach", team.coach));
  wrap.append(title);
  const table = el("table", "box");
  const head = el("thead");
  const groups = el("tr");
  groups.append(el("th", "name", ""), el("th", null, ""), el("th", null, ""));
  for (let i = 0; i < COLUMNS.length;) {
    let j = i;
    while (j < COLUMNS.length && COLUMNS[j][0] === COLUMNS[i][0]) j++;
    const th = el("th", COLUMNS[i][0] ? "group sep" : null, COLUMNS[i][0] ? t(COLUMNS[i][0]) : "");
    th.colSpan = j - i;
    groups.append(th);
    i = j;
  }
  const captions = el("tr");
  captions.append(el("th", null, "#"), el("th", "name", ""), el("th", null, ""));
  COLUMNS.forEach((c, i) =>
    captions.append(el("th", cellClass(i), caption(c[1]))));
  head.append(groups, captions);
  const body = el("tbody");
  const row = (r, cls, no, name, star) => {
    const tr = el("tr", cls);
    tr.append(el("td", null, no), own(el("td", "name", name)), el("td", null, star));
    COLUMNS.forEach((c, i) => tr.append(el("td", cellClass(i), c[2](r))));
    return tr;
  };
  for (const r of team.rows)
    body.append(row(r, r.team ? "teamrow" : null, r.no, r.team ? t(r.name) : r.name,
                    r.starter ? "S" : ""));
  body.append(row(team.totals, "total", "", t("Total"), ""));
  table.append(head, body);
  wrap.append(table);
  const p = team.panel, panel = el("p", "panel");
  const item = (key, value) => {
    if (value !== null && value !== undefined && value !== "")
      panel.append(el("span", null, t(key) + " " + value));
  };
  item("Points in the paint", team.totals.paint);
  item("Fast Break", p.fastBreak);
  item("2nd chance pts.", p.secondChance);
  item("AS/TO", p.asto);
  item("ST/TO", p.stto);
  item("PF/FD", p.pffd);
  item("Off. Rebs./Missed Shots", p.offShare);
  item("Def. Rebs./Opp. Missed Shots", p.defShare);
  item("Tot. Rebs./All Rebs.", p.totShare);
  wrap.append(panel);
}

function renderBox() {
  if (!state.box) return;
  boxTable(state.box.home, "home");
  boxTable(state.box.away, "away");
}

// The history as the console shows it: consecutive clock steps on one line.
function renderEvents() {
  const lines = [];
  for (const e of state.events) {
    const last = lines[lines.length - 1];
    if (e.kind === TICK && last && last.tick) {
      last.count++;
      last.time = e.time;
      continue;
    }
    lines.push({ tick: e.kind === TICK, count: 1, event: e, time: e.time });
  }
  const list = document.getElementById("eventList");
  const items = [];
  for (const line of lines.slice(-40).reverse()) {
    const e = line.event;
    const side = e.team === 1 ? "home" : e.team === 2 ? "away" : "";
    const li = el("li", (side + (line.tick ? " tick" : "")).trim() || null);
    li.dataset.id = e.id;
    const text = line.tick ? "+" + clockOf(line.count) + " " + t("sec") : e.caption;
    const score = e.score ? e.score.home + "-" + e.score.away : "";
    li.append(el("span", "time", line.time), el("span", "mark"), own(el("span", "text", text)),
              el("span", "pts", score));
    items.push(li);
  }
  list.replaceChildren(...items);
}

function renderShots() {
  const s = state.shots, g = state.game;
  if (!s || !g) return;
  const w = s.picture.width, h = s.picture.height;
  const courts = document.getElementById("courts");
  const boxes = [];
  for (const [side, team] of [["home", 1], ["away", 2]]) {
    const box = el("div", "court " + side);
    box.append(own(el("h3", null, g[side].name)));
    const pic = svg("svg", { viewBox: `0 0 ${w} ${h}`, role: "img" });
    // The court in console pixels, scaled as the printed chart scales it.
    pic.append(svg("image", { href: "/court.svg", x: 0, y: 0, width: 240 * 1.44,
                              height: 359 * 1.44, preserveAspectRatio: "none" }));
    for (const shot of s.shots) {
      if (shot.team !== team) continue;
      const mark = svg("g", { class: shot.made ? "made" : "missed" });
      mark.append(svg("circle", { cx: shot.cx, cy: shot.cy, r: shot.made ? 8 : 7 }));
      const no = svg("text", { x: shot.cx, y: shot.cy });
      no.textContent = shot.no || "";
      const tip = svg("title");
      tip.textContent = shot.time + " " + shot.caption;
      mark.append(no, tip);
      pic.append(mark);
    }
    box.append(pic);
    boxes.push(box);
  }
  courts.replaceChildren(...boxes);
}

function render() {
  renderGame();
  renderBox();
  renderEvents();
  renderShots();
  document.body.dataset.rev = state.rev;
}

function setOnline(online) {
  const status = document.getElementById("status");
  status.hidden = online;
  status.textContent = online ? "" : t("Connection lost, reconnecting");
}

function connect() {
  const stream = new EventSource("/api/stream");
  stream.addEventListener("state", (e) => {
    const s = JSON.parse(e.data);
    state.rev = s.rev;
    state.texts = s.texts.texts;
    state.texts.lang = s.texts.lang;
    state.texts.dir = s.texts.dir;
    state.game = s.game;
    state.box = s.box;
    state.shots = s.shots;
    state.events = s.events.items;
    renderTexts();
    render();
    setOnline(true);
  });
  stream.addEventListener("update", (e) => {
    const u = JSON.parse(e.data);
    if (u.rev <= state.rev) return;
    state.rev = u.rev;
    state.game = u.game;
    if (u.box) state.box = u.box;
    if (u.shots) state.shots = u.shots;
    if (u.events.reset) {
      state.events = u.events.items;
    } else {
      const known = new Set(state.events.map((e) => e.id));
      for (const item of u.events.items) if (!known.has(item.id)) state.events.push(item);
    }
    render();
  });
  // The browser reconnects by itself; the next "state" replaces everything.
  stream.onerror = () => setOnline(false);
}

connect();
