/*
 * Hands out negative entity ids by counting down from zero.
 */
#include "game/common/EntitySerialId.h"

namespace hh::game::EntitySerialId {
namespace {

int32_t s_SerialId = 0;

} // namespace

int32_t Next() { return --s_SerialId; }

} // namespace hh::game::EntitySerialId
