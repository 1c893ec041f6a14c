#pragma once
// The template objects, one file each; DialogTemplates.cpp lists them.

#include "platform/user/controls/DialogTemplate.h"

namespace resources {

extern const win::DialogTemplate setupTemplate;
extern const win::DialogTemplate programTemplate;
extern const win::DialogTemplate welcomeTemplate;
extern const win::DialogTemplate chooseTemplate;

}  // namespace resources
