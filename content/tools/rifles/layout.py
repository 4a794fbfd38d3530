"""Where things are on every rifle, so that one set of hand poses fits them all.

The origin is at the trigger, and the barrel points along z.
"""

from artkit.space import vec

BORE = 0.055  # height of the barrel's axis
RAIL = 0.085  # height of what the scope stands on
SCOPE_SEAT = vec(0, RAIL, 0.05)
SCOPE_AXIS = 0.043  # above its seat
SCOPE_EYE = vec(0, SCOPE_AXIS, -0.24)  # where the eye is while aiming, from the seat
BOLT_SEAT = vec(0, BORE, -0.01)
BOLT_KNOB = vec(0.062, -0.022, -0.012)  # from its seat
BOLT_LIFT = 62  # degrees
BOLT_TRAVEL = 0.085
MAGAZINE_SEAT = vec(0, 0.012, 0.095)
FORE_GRIP = vec(0, 0.012, 0.235)  # under the fore-end, where the left palm lies
