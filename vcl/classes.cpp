#include "vcl/classes.h"
