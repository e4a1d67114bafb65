#pragma once

// The symbol records of the engine: scopes, variables, functions and call frames.
#include "csl/ZCslBlock.h"
#include "csl/ZCslFrame.h"
#include "csl/ZCslFunction.h"
#include "csl/ZCslVariable.h"
