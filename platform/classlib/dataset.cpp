#include "classlib/dataset.h"
