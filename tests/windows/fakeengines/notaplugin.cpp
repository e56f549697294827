// SPDX-License-Identifier: GPL-3.0-or-later
// A library that loads, but holds no Qt plugin.
extern "C" int drawlarkTestNotAPlugin()
{
    return 7;
}
