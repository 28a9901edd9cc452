# The Windows program under wine: to come.
