// Makes Animator controller paths ("MenuUI/Anim/LOGO_Animator") resolve through the
// asset root. Parsed controllers are kept for the run.
#pragma once

void InstallAnimatorControllerLoader();
