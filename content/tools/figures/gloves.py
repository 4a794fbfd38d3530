"""Hands. The right one is built about its own axis, palm towards -x, and mirrored."""

from dataclasses import dataclass

from artkit.mesh import join
from artkit.shapes import box, column, ellipsoid, tube
from artkit.space import smoothstep

from anatomy.skeleton import ARM_X, FINGER_JOINT, INDEX, KNUCKLE, SIDES, THUMB_ROOT, WRIST

from .tailoring import ring

FINGERS = [("Index", 0.032, 0.047), ("Fingers", 0.011, 0.052), ("Fingers", -0.01, 0.047),
           ("Fingers", -0.03, 0.035)]  # bone, z, tip length
FINGER_RADIUS = 0.0112


@dataclass
class Gloves:
    cloth: str
    trim: str
    tips: str = None
    cuff: float = 0.035
    plated: bool = False

    def _finger(self, z, tip, sides):
        heights = [
            KNUCKLE + 0.012, KNUCKLE - 0.012, FINGER_JOINT + 0.008, FINGER_JOINT - 0.008, FINGER_JOINT - tip + 0.007,
            FINGER_JOINT - tip
        ]
        levels = [(y, FINGER_RADIUS * size, FINGER_RADIUS * size, z)
                  for y, size in zip(heights, (1.15, 1.08, 1.05, 1, 0.88, 0.45))]
        return column(levels, self.cloth, sides).smoothed(95).painted(self.tips or self.cloth,
                                                                      lambda x, y, z: y < FINGER_JOINT - 0.008)

    def _back(self, close_up):
        """What is sewn onto the back of the hand."""
        if self.plated:
            studs = (ellipsoid((0.008, 0.011, 0.009), self.trim, 6).moved(0.016, KNUCKLE + 0.008, z)
                     for _, z, _ in FINGERS if close_up)
            return join(box((0.01, 0.04, 0.056), self.trim, 0.003).moved(0.018, 0.838, 0), studs)
        return join(
            box((0.004, 0.046, 0.0035), self.trim).turned(-z * 400).moved(0.0185, 0.826, z) for z in (-0.016, 0, 0.016)
            if close_up)

    def _pieces(self, close_up):
        """Yields each piece with its bone, and the bone below a height that it also follows."""
        sides = 8 if close_up else 4
        palm = column([(KNUCKLE - 0.006, 0.011, 0.04), (KNUCKLE + 0.008, 0.017, 0.046), (0.84, 0.02, 0.044),
                       (WRIST - 0.008, 0.022, 0.033), (WRIST + 0.012, 0.018, 0.024)], self.cloth, sides + 4,
                      3).smoothed(60)
        yield palm + self._back(close_up), "Hand", None
        forearm = ellipsoid((0.028, 0.03, 0.032), self.cloth, sides + 2).moved(0, WRIST + 0.002, 0)
        yield forearm + ring(WRIST + 0.008, WRIST + self.cuff, 0.031 + self.cuff * 0.2, self.trim,
                             sides + 2), "LowerArm", None
        root = THUMB_ROOT + (0, WRIST, 0)
        path = [
            root + offset for offset in ((0, 0.012, -0.008), (0, -0.014, 0.018), (0, -0.036, 0.032), (0, -0.062, 0.038),
                                         (0, -0.069, 0.039))
        ]
        thumb = tube(path, (0.017, 0.017, 0.013, 0.011, 0.005), self.cloth, sides, up=(1, 0, 0))
        yield thumb.painted(self.tips or self.cloth, lambda x, y, z: y < root[1] - 0.038), "Thumb", None
        for bone, z, tip in FINGERS:
            yield self._finger(z, tip, sides), bone, f"{bone}Tip"

    def mesh(self, close_up=False, sides=SIDES):
        parts = []
        for piece, bone, tip in self._pieces(close_up):
            share = 1 - smoothstep(FINGER_JOINT - 0.012, FINGER_JOINT + 0.012, piece.positions[:, 1])
            parts += [
                piece.bound(INDEX[side + bone], INDEX[side + (tip or bone)],
                            share if tip else 0.0).moved(ARM_X, 0, 0).scaled(SIDES[side], 1, 1) for side in sides
            ]
        return join(parts)


GLOVES = {
    "field": Gloves("#9A8558", "#5F5136", "#B8A274"),
    "leather": Gloves("#7A4527", "#472817", cuff=0.06),
    "tactical": Gloves("#3A3F48", "#717B88", "#4C535E", plated=True),
    "white": Gloves("#F3F1EA", "#D9B25A")
}
