SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





100m CAM Demi-finale 1

Distance :             100 m
Vitesse du vent : +0.8 m/s
Départ             15:30:02.500
Rang Cou    Dos Nom             Prénom           Club                      Temps
-------------------------------------------------------------------------------------
  1 3     101 DUPONT          THEO             AC LYON                   10.79*
  2 6     106 MOREAU          LOIC             AC LYON                   10.91
  3 4     105 ROUX            GAEL             US CRETEIL                11.01
  4 5     102 MARTIN          LEO              US CRETEIL                11.12

                    Chronometrage SIBRA - Resultats officieux
