// Switching the main window between "nothing to edit" and "a route to edit":
// every control but the Open, Exit and Help menus and the scroll bar.
#pragma once

namespace fernwick {

class frmMain;

// Sets the enabled state of the route list, Save and its separator, the frames
// and their panels, every editing box and every label (lines have no enabled
// look and are passed over). When disabling, the caption goes back to
// "Fernwick" and the eleven frames are enabled again, so that their captions
// read normally while the panels inside them still take no input.
void SetControlsEnabled(frmMain& window, bool enabled);

} // namespace fernwick
