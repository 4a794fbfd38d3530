"""The one skeleton that every figure shares, and how it is posed."""
