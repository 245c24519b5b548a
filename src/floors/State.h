#pragma once

#include <cstdint>

// The pending animation command of a visitor or star visitor: setting it makes the next animation
// update play that state's clip, after which it reads NULL_ again. (NULL_ carries an underscore
// because NULL is the C library's macro.)
enum class State : int32_t {
  IDLE = 0,
  WALKING_TO = 1,
  WALKING_FROM = 2,
  WASHING = 3,
  CLIMB = 4,
  GET_OUT = 5,
  NULL_ = 6,
};
