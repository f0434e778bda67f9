#include "classlib/form.h"
