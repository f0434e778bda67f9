#include "classlib/application.h"
