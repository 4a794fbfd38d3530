"""Checks of the generated art that are run by hand; no build runs them, so changing one regenerates nothing."""
