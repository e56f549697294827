// SPDX-License-Identifier: GPL-3.0-or-later
// The library the unloadable plugin needs; built where that plugin never
// looks for it.
int drawlarkTestMissingLibrary()
{
    return 2;
}
