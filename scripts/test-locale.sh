#!/usr/bin/env bash
# Makes the decimal-comma locale (de_DE.UTF-8) that the number text tests
# also run under, and keeps it: it is listed in /etc/locale.gen, because
# Debian rebuilds every locale from that list whenever the C library is
# upgraded (installing the arm64 libraries upgrades it to their version),
# which drops a locale made by hand. Idempotent; needs root or sudo to make it.
set -euo pipefail
wanted="de_DE.UTF-8"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
if [ -f /etc/locale.gen ] && ! grep -qE "^[[:space:]]*${wanted//./\\.}[[:space:]]+UTF-8" /etc/locale.gen; then
  echo "$wanted UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null || true
fi
if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then exit 0; fi
if command -v locale-gen >/dev/null && [ -f /etc/locale.gen ]; then
  "${sudo_cmd[@]}" locale-gen >/dev/null
else
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 "$wanted"
fi
locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' || echo "test-locale: could not make the $wanted locale" >&2
