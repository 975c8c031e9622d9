// The guide page of the second made-up board, the riser of format 2, in a real browser: its
// processor list stands for the bus clock, multiplier and core voltage, while the AGP voltage and
// the onboard sound, which no list sets, keep their values whatever processor is picked, as its
// window does; the address takes them beside a processor as the command line does, and each view
// shows the pins of its PNG export.
//
//   node riser.test.mjs --velmor PATH --board RISERBOARD.toml
//
// Exits with status 77 (skipped, for ctest) when the browser or the installed modules are missing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { parseArgs } from 'node:util';

import { inTurn, launchBrowser, openPage, pinsDiffering, showingFragment, velmor } from './browser.mjs';
import { decodePng } from './png.mjs';

const { values: options } = parseArgs({ options: { velmor: { type: 'string' }, board: { type: 'string' } } });
if (!options.velmor || !options.board) {
    console.error('usage: node riser.test.mjs --velmor PATH --board RISERBOARD.toml');
    process.exit(2);
}

const Wide = { width: 800, height: 900, deviceScaleFactor: 1 };
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-riser-'));
const page = path.join(work, 'riser.html');
const exports = new Map(); // fragment -> decoded PNG export of that choice
const seen = { requests: [], errors: [] };
let browser;

const riser = (args) => velmor(options.velmor, ['--board', options.board, ...args]);

// Choices as the command line writes them, and the address the page gives them: the groups no
// list sets first, then the lists.
const Choices = [
    [['--cpu', 'm100', '--agp', '1.5'], '#agp=1.5&sound=enabled&cpu=m100&power=at&cache=256k'],
    [['--cpu', 'm120', '--sound', 'disabled', '--power', 'atx'], '#agp=3.3&sound=disabled&cpu=m120&power=atx&cache=256k'],
];

before(async () => {
    const jobs = Choices.map(([args, fragment], i) => async () => {
        const file = path.join(work, `${i}.png`);
        await riser(['--export', file, ...args]);
        exports.set(fragment, decodePng(fs.readFileSync(file)));
    });
    jobs.push(() => riser(['--export', page]));
    await inTurn(jobs, 2);
    browser = await launchBrowser(path.join(work, 'profile'));
});

after(async () => {
    await browser?.close();
    fs.rmSync(work, { recursive: true, force: true });
});

const open = (fragment = '') => openPage(browser, page, fragment, Wide, seen);

const selected = (tab) => tab.evaluate(() => ['cpu', 'power', 'bus', 'multiplier', 'voltage', 'agp', 'sound']
    .map((id) => document.getElementById(id).selectedIndex));

test('a value of a group no list sets keeps the processor, and a processor keeps that value', async () => {
    const tab = await open();
    await showingFragment(tab, '#agp=3.3&sound=enabled&cpu=m75&power=at&cache=256k');
    await tab.click('#meanings summary');
    await tab.select('#agp', '0');
    await showingFragment(tab, '#agp=1.5&sound=enabled&cpu=m75&power=at&cache=256k');
    assert.deepEqual(await selected(tab), [0, 0, 0, 0, 0, 0, 0], 'the processor list keeps the Marlin 75');
    await tab.select('#cpu', '1');
    await showingFragment(tab, '#agp=1.5&sound=enabled&cpu=m100&power=at&cache=256k');
    assert.deepEqual(await selected(tab), [1, 0, 1, 1, 0, 0, 0], 'the Marlin 100 leaves the AGP voltage at 1.5 V');
    // A processor the board does not support sets nothing: the values stay, and no value picks it.
    await tab.select('#cpu', '3');
    await showingFragment(tab, '#agp=1.5&sound=enabled&cpu=m150&power=at&cache=256k');
    assert.deepEqual(await selected(tab), [3, 0, 1, 1, 0, 0, 0]);
    await tab.select('#bus', '0');
    assert.equal(await tab.$eval('#cpu', (e) => e.selectedIndex), -1, 'no listed processor gives 50 MHz at 3x');
    await tab.close();
});

test('an address names a processor beside the groups no list sets, and shows the pins of its export', async () => {
    for (const [, fragment] of Choices) {
        const tab = await open(fragment);
        await showingFragment(tab, fragment);
        assert.equal(await tab.$eval('#notice', (e) => e.textContent), '', fragment);
        assert.deepEqual((await pinsDiffering(tab, exports.get(fragment), 1)).differing, [], fragment);
        await tab.close();
    }
});

test('a setting without a number goes by its word, a reserved one is not offered', async () => {
    const tab = await open('#sound=Disabled&cpu=m75');
    await showingFragment(tab, '#agp=3.3&sound=disabled&cpu=m75&power=at&cache=256k');
    const buses = await tab.$$eval('#bus option', (options) => options.map((o) => o.textContent));
    assert.deepEqual(buses, ['50 MHz', '33 MHz']);
    await tab.close();
});

test('no page asked for anything over a network, and none logged an error', () => {
    assert.deepEqual(seen.requests, []);
    assert.deepEqual(seen.errors, []);
});
