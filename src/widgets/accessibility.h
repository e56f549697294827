// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How screen readers see the program's own controls: the command labels as
// buttons or links named by their captions, with a press action that runs
// them; the painted shapes as graphics and the lines as separators, so they
// stand for nothing a reader would have to read out; the push buttons out of
// sight behind the label buttons as not shown. Everything else is what Qt
// gives its widgets (a number label is read as the number it shows).
namespace Accessibility {

// Installs the descriptions once; later calls do nothing. Called at start,
// before the first window.
void install();

} // namespace Accessibility
