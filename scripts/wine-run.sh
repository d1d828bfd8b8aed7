#!/usr/bin/env bash
# Runs a Windows program under Wine in the environment scripts/windows.sh prepared
# (its prefix, its private home and its running wineserver): the cross builds' emulator.
exec wine "$@"
