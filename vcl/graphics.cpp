#include "vcl/graphics.h"
