SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





60 Haies CAF Finale

Distance :             60 m            Vitesse du vent : -1.1

Départ             18:02:09.900
Rang  Cou   Dos Prénom           Nom             Club                       Temps
-------------------------------------------------------------------------------------
  1  4    402 INES             GIRARD         AC LYON                    9.12 *
  2  3    401 CELINE           BLANC          AC EXEMPLE                 9.34

                    Chronometrage SIBRA - Resultats officieux
