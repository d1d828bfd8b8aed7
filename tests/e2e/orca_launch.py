#!/usr/bin/python3
# Starts the screen reader for a test: its preferences from DIR, its debug log to FILE
# (line-buffered, so that a test reads what it said while it runs). Unlike the
# packaged launcher, it neither looks for another running instance nor takes its
# process name, so that tests can run side by side.
# Usage: orca_launch.py PREFS_DIR DEBUG_FILE
import sys

sys.path.insert(1, "/usr/lib/python3/dist-packages")

from orca import debug  # noqa: E402

prefs, log = sys.argv[1], sys.argv[2]
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1)

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
if not manager:
    sys.exit("no settings manager")
manager.activate(prefs, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
