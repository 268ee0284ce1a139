"""The one-market invariant tables before the open: the day has begun, nothing has traded yet."""
import unittest

from . import test_one_market, test_one_market_bonds


class Market(test_one_market.OneMarketTable, unittest.TestCase):
    moment = test_one_market.BEFORE_OPEN


class Bonds(test_one_market_bonds.OneMarketTable, unittest.TestCase):
    moment = test_one_market.BEFORE_OPEN


if __name__ == "__main__":
    unittest.main()
