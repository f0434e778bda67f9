#include "classlib/dialogs.h"
