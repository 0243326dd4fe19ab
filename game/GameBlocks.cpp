#include "Game.h"

