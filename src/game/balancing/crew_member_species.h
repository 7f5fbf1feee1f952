/*
 * Gives each species and gender an explicit 32-bit number, independent of declaration order.
 */
#pragma once

#include <cstdint>

enum class CrewMemberSpecies : std::int32_t { Human = 0, Alien = 1 };
enum class CrewMemberGender : std::int32_t { Male = 0, Female = 1 };
