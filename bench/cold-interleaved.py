#!/usr/bin/env python3
"""One piece a process with the renderer's cache removed before every run, the renderers taking
turns run by run, so that a machine whose speed drifts during the measurement slows each alike.

Usage: bench/cold-interleaved.py RENDERER [RENDERER...]   (RUNS, default 40; FILE, default
ansilove's example). The renderers draw in their defaults: an empty configuration folder.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

piece = os.environ.get("FILE", "/usr/share/doc/ansilove/examples/burps/bs-ansilove.ans")
runs = int(os.environ.get("RUNS", "40"))
renderers = [os.path.realpath(r) for r in sys.argv[1:]]
if not renderers:
    sys.exit(__doc__)
with tempfile.TemporaryDirectory() as work:
    cache = os.path.join(work, "cache")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_CACHE_HOME=cache)
    os.mkdir(env["XDG_CONFIG_HOME"])
    times = {r: [] for r in renderers}
    for _ in range(runs):
        for renderer in renderers:
            shutil.rmtree(cache, ignore_errors=True)
            start = time.perf_counter()
            subprocess.run([renderer, "-o", os.path.join(work, "out.png"), piece], env=env, check=True)
            times[renderer].append(time.perf_counter() - start)
    for renderer in renderers:
        t = times[renderer]
        print(f"  {statistics.median(t) * 1000:8.1f} ms median  "
              f"(mean {statistics.mean(t) * 1000:.1f})  {renderer}")
