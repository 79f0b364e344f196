# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the browser build in headless Chromium, each figure against its goal:
  - the bytes a first visit costs as sent, headers and all, counted at the server, until the
    service worker has the site for offline starts: from a plain static server (goal: under
    500 KB) and from one that gzips what it can (goal: under 350 KB);
  - the first painted frame from navigation: cold (a new browser, nothing cached; goal: under
    1000 ms on the loopback) and warm (from the service worker; goal: under 300 ms);
  - key to changed canvas (goal: within one animation frame, 16.7 ms at 60 Hz);
  - the tab's CPU while it waits for a key (goal: about 0 %).
In the same run, for comparison, the desktop window's first paint from the program's start
(bench/measure_window.sh, which builds a Release build); --no-desktop leaves it out.
    bench/browser_figures.py [--no-desktop] [SITE_FOLDER]      (build-web/site by default)"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import page_rig  # noqa: E402


def site_files(site):
    print('The site\'s files:')
    for name in sorted(os.listdir(site)):
        print('  %-22s %8d bytes' % (name, os.path.getsize(os.path.join(site, name))))


def wait_until_kept_offline(page):
    page.wait_until('navigator.serviceWorker.controller !== null', what='the worker')
    page.wait_until('navigator.serviceWorker.getRegistration().then((r) => '
                    '(window.settled = !!(r && r.active && !r.installing && !r.waiting))) && '
                    'window.settled', what='the worker\'s cache')


def first_visit(site, handler):
    """Bytes sent for a first visit, and its cold first paint, in a browser of its own."""
    server = page_rig.SiteServer(site, handler)
    browser = page_rig.Browser()
    try:
        page = page_rig.Page(browser.driver)
        page.open(server.url)
        cold = page.script('return Module.tutorPage.firstPaint')
        wait_until_kept_offline(page)
        time.sleep(0.5)  # anything the worker still fetches is counted too
        return server.bytes_sent, cold
    finally:
        browser.close()
        server.stop()
        server.remove()


def warm_first_paints(page, url, runs):
    paints = []
    for _ in range(runs):
        page.open(url)
        paints.append(page.script('return Module.tutorPage.firstPaint'))
    marks = page.script('return performance.getEntriesByType("mark").map('
                        '(m) => m.name + " " + m.startTime.toFixed(0))')
    print('  the last warm start: ' + ', '.join(marks) + ' ms')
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
    arguments = sys.argv[1:]
    desktop = '--no-desktop' not in arguments
    arguments = [argument for argument in arguments if argument != '--no-desktop']
    site = arguments[0] if arguments else 'build-web/site'
    site_files(site)
    colds = []
    for name, handler, goal in (('a plain static server', page_rig.QuietHandler, 500),
                                ('a server that gzips', page_rig.GzipHandler, 350)):
        sent, cold = first_visit(site, handler)
        colds.append(cold)
        print('First visit from %s: %d bytes sent (%.0f KB; goal under %d KB), first paint cold '
              '%.0f ms' % (name, sent, sent / 1024, goal, cold))
    print('First paint cold, from navigation with nothing cached: %.0f ms (goal under 1000 ms)'
          % max(colds))
    server = page_rig.SiteServer(site)
    browser = page_rig.Browser()
    try:
        page = page_rig.Page(browser.driver)
        page.open(server.url)
        wait_until_kept_offline(page)
        paints = warm_first_paints(page, server.url, 7)
        print('First paint from navigation, warm (the service worker\'s copy): median %.0f ms, '
              'worst %.0f ms (goal under 300 ms)' % (statistics.median(paints), max(paints)))
        delays = key_to_canvas(page, list('Annabel'))
        print('Key to changed canvas: median %.1f ms, worst %.1f ms (goal within one frame, '
              '16.7 ms)' % (statistics.median(delays), max(delays)))
        print('CPU of the tab waiting for a key: %.2f %% of a core (goal about 0 %%)'
              % idle_cpu(page, 10))
    finally:
        browser.close()
        server.stop()
        server.remove()
    if desktop:
        hub, bare = desktop_first_paint(3)
        print('The desktop window in the same run, from the program\'s start: tutorhub %s ms, '
              'a bare SDL2 window %s ms' % (hub, bare))


if __name__ == '__main__':
    main()
