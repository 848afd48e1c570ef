"""Timing shared by the benchmark scripts that compare us with peer tools."""
import time


def per_call(run, seconds, least=5):
    """Mean seconds of one call of run(), over at least `seconds` and `least` calls,
    after one call that is not counted (caches, first allocation)."""
    run()
    calls, start = 0, time.perf_counter()
    while True:
        run()
        calls += 1
        elapsed = time.perf_counter() - start
        if elapsed >= seconds and calls >= least:
            return elapsed / calls
