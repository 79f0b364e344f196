# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the browser build in headless Chromium: the site's bytes as served with gzip (goal:
under 400 KB), the first painted frame from navigation with a warm cache (goal: under 300 ms),
key to changed canvas (goal: within one animation frame, 16.7 ms at 60 Hz), and the tab's CPU
while it waits for a key (goal: about 0 %). In the same run, for comparison, the desktop window's
first paint from the program's start (bench/measure_window.sh, which builds a Release build).
    bench/browser_figures.py [SITE_FOLDER]      (build-web/site by default)"""

import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import page_rig  # noqa: E402


def served_bytes(site):
    total = 0
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), 'rb') as file:
            size = len(gzip.compress(file.read(), 9))
        print('  %-22s %8d bytes gzip' % (name, size))
        total += size
    return total


def first_paints(page, url, runs):
    page.open(url)  # the cold start fills the caches and starts the service worker
    page.wait_until('navigator.serviceWorker.controller !== null', what='the worker')
    paints = []
    for _ in range(runs):
        page.open(url)
        paints.append(page.script('return Module.tutorPage.firstPaint'))
    marks = page.script('return performance.getEntriesByType("mark").map('
                        '(m) => m.name + " " + m.startTime.toFixed(0))')
    print('  the last start: ' + ', '.join(marks) + ' ms')
    return paints


def key_to_canvas(page, keys):
    """Milliseconds from each key event to the canvas drawn with its effect."""
    delays = []
    canvas = page.driver.find_element('id', 'screen')
    for key in keys:
        canvas.send_keys(key)
        page.wait_for_key_wait()
        delays.append(page.script('return Module.tutorPage.lastDraw - Module.tutorPage.lastKey'))
    return delays


def idle_cpu(page, seconds):
    """The share of a core the tab's main thread is busy while the program waits for a key."""
    driver = page.driver
    driver.execute_cdp_cmd('Performance.enable', {})

    def task_seconds():
        metrics = driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
        return {m['name']: m['value'] for m in metrics}['TaskDuration']

    page.wait_for_key_wait()
    start, began = task_seconds(), time.monotonic()
    time.sleep(seconds)
    busy, elapsed = task_seconds() - start, time.monotonic() - began
    return 100.0 * busy / elapsed


def desktop_first_paint(runs):
    """The window's medians as measure_window.sh prints them: tutorhub's and the bare window's."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'measure_window.sh')
    result = subprocess.run([script, '-n', str(runs), '-i', '1'], capture_output=True, text=True)
    for line in result.stdout.splitlines():
        fields = line.split()
        if fields and fields[0] == 'paint_ms':
            return fields[1], fields[-1]
    raise RuntimeError('measure_window.sh gave no first paint: ' + result.stderr.strip())


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else 'build-web/site'
    print('The site as served:')
    total = served_bytes(site)
    print('  %-22s %8d bytes gzip (%.0f KB; goal under 400 KB)' % ('all', total, total / 1024))
    server = page_rig.SiteServer(site)
    browser = page_rig.Browser()
    try:
        page = page_rig.Page(browser.driver)
        paints = first_paints(page, server.url, 7)
        print('First paint from navigation, warm cache: median %.0f ms, worst %.0f ms '
              '(goal under 300 ms)' % (statistics.median(paints), max(paints)))
        delays = key_to_canvas(page, list('Annabel'))
        print('Key to changed canvas: median %.1f ms, worst %.1f ms (goal within one frame, '
              '16.7 ms)' % (statistics.median(delays), max(delays)))
        print('CPU of the tab waiting for a key: %.2f %% of a core (goal about 0 %%)'
              % idle_cpu(page, 10))
    finally:
        browser.close()
        server.stop()
        server.remove()
    hub, bare = desktop_first_paint(3)
    print('The desktop window in the same run, from the program\'s start: tutorhub %s ms, '
          'a bare SDL2 window %s ms' % (hub, bare))


if __name__ == '__main__':
    main()
