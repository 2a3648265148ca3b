#pragma once
// The 400-slot option table of every rule and setting.
int BuildOptionTable();
