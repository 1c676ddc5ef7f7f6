"""Writes a copy of the sample drawing whose third sheet also holds a linear dimension of its
hatch's width. Usage: sample_with_dimension.py SAMPLE OUT
"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
dimension = doc.modelspace().add_linear_dim(base=(1440, 80), p1=(1380, 100), p2=(1500, 100),
                                            dxfattribs={"layer": "PART"})
dimension.render()
doc.saveas(sys.argv[2])
