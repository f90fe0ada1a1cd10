// Reads a GEDCOM file with one of the npm readers and prints what it holds:
// "COUNTS people families child-links", then one "NOTE id text" line per
// note of each person (backslashes doubled, line ends as \n), and one
// "DATE id event text" line per date of a birth, death, burial or marriage,
// and one "NAME id text" line per name of a person.
//
// Usage: node read_family.js gedcom|read-gedcom FILE
// (with NODE_PATH naming the node_modules folder of package.json here).
"use strict";
const fs = require("fs");

const EVENTS = ["BIRT", "DEAT", "BURI", "MARR"];

function escaped(text) {
  return String(text === undefined ? "" : text).replace(/\\/g, "\\\\").replace(/\n/g, "\\n");
}

function readWithGedcom(bytes) {
  const { parse } = require("gedcom");
  const root = parse(bytes.toString("utf8"));
  let people = 0, families = 0, children = 0;
  const notes = [];
  const dates = [];
  const names = [];
  for (const record of root.children) {
    for (const line of record.children) {
      if (!EVENTS.includes(line.type)) continue;
      for (const date of line.children.filter((below) => below.type === "DATE")) {
        dates.push([record.data.xref_id, line.type, date.data.value]);
      }
    }
    if (record.type === "INDI") {
      people++;
      for (const line of record.children) {
        if (line.type === "NAME") names.push([record.data.xref_id, line.data.value]);
        // A NOTE read as a pointer has lost its text: it is printed as read.
        if (line.type === "NOTE") notes.push([record.data.xref_id, line.data.value]);
      }
    } else if (record.type === "FAM") {
      families++;
      children += record.children.filter((line) => line.type === "CHIL").length;
    }
  }
  return { people, families, children, notes, dates, names };
}

function readWithReadGedcom(bytes) {
  const { readGedcom } = require("read-gedcom");
  const gedcom = readGedcom(bytes);
  const individuals = gedcom.getIndividualRecord();
  const notes = [];
  const dates = [];
  const names = [];
  const addDates = (id, event, selection) => {
    for (const text of selection.getDate().value()) dates.push([id, event, text]);
  };
  for (const person of individuals.arraySelect()) {
    const id = person.pointer()[0];
    // The parser joins CONC and CONT lines into the value.
    for (const text of person.getNote().value()) notes.push([id, text]);
    for (const text of person.getName().value()) names.push([id, text]);
    addDates(id, "BIRT", person.getEventBirth());
    addDates(id, "DEAT", person.getEventDeath());
    addDates(id, "BURI", person.getEventBurial());
  }
  let children = 0;
  for (const family of gedcom.getFamilyRecord().arraySelect()) {
    children += family.getChild().length;
    addDates(family.pointer()[0], "MARR", family.getEventMarriage());
  }
  return {
    people: individuals.length, families: gedcom.getFamilyRecord().length, children, notes, dates,
    names,
  };
}

const [reader, file] = process.argv.slice(2);
const readers = { "gedcom": readWithGedcom, "read-gedcom": readWithReadGedcom };
if (!readers[reader] || !file) {
  console.error("usage: node read_family.js gedcom|read-gedcom FILE");
  process.exit(2);
}
const held = readers[reader](fs.readFileSync(file));
const out = [`COUNTS ${held.people} ${held.families} ${held.children}`];
for (const [id, text] of held.notes) out.push(`NOTE ${id} ${escaped(text)}`);
for (const [id, event, text] of held.dates) out.push(`DATE ${id} ${event} ${escaped(text)}`);
for (const [id, text] of held.names) out.push(`NAME ${id} ${escaped(text)}`);
process.stdout.write(out.join("\n") + "\n");
