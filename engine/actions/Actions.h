// Every action kind and the manager in one include, for code that builds animations.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
