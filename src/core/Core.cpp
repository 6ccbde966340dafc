// Out-of-line anchors for the core service interfaces (keeps their vtables in one place).
#include "core/IAlertDialog.h"
#include "core/IDataDirectory.h"
#include "core/IDevice.h"
#include "core/IPreferenceStore.h"
#include "core/IShare.h"
