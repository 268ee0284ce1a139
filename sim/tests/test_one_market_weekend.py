"""The one-market invariant tables on a weekend."""
import unittest

from . import test_one_market, test_one_market_bonds


class Market(test_one_market.OneMarketTable, unittest.TestCase):
    moment = test_one_market.WEEKEND


class Bonds(test_one_market_bonds.OneMarketTable, unittest.TestCase):
    moment = test_one_market.WEEKEND


if __name__ == "__main__":
    unittest.main()
