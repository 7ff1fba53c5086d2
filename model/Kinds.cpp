#include "model/Kinds.h"
