#include "classlib/session.h"
