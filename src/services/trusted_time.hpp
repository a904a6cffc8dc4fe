#pragma once
// The trusted current time.

// The date of global.SECURE_TIME (year..second) when its fields form a valid date, else the
// never-time sentinel global.myBirthTime.
double get_secure_time();
